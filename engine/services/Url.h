#pragma once
// Hands a web address to the system browser.

#include <functional>
#include <string>

namespace eng {

/// Opens an http(s) address in the user's browser without a shell; false if it could not.
/// Only "http://" and "https://" addresses of printable ASCII without spaces are accepted. The
/// browser is started in the background; this never waits for it.
bool openUrl(const std::string& url);
/// The program that is handed the address as its one argument ("xdg-open" until changed; found
/// through PATH). Tests point it at a harmless recorder.
void setUrlLauncher(std::string program);

/// Takes the place of starting the launcher: given the launcher program and an accepted address,
/// answers whether the browser was started. Lets tests see what would be opened, in process.
using UrlLaunchHook = std::function<bool(const std::string& program, const std::string& url)>;
/// Installs a hook (an empty one starts real processes again); answers the previous hook.
UrlLaunchHook setUrlLaunchHook(UrlLaunchHook hook);

}  // namespace eng
