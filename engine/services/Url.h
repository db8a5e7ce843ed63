#pragma once
// Hands a web address to the system browser.

#include <string>

namespace eng {

/// Opens an http(s) address in the user's browser without a shell; false if it could not.
/// Only "http://" and "https://" addresses of printable ASCII without spaces are accepted. The
/// browser is started in the background; this never waits for it.
bool openUrl(const std::string& url);
/// The program that is handed the address as its one argument ("xdg-open" until changed; found
/// through PATH). Tests point it at a harmless recorder.
void setUrlLauncher(std::string program);

}  // namespace eng
