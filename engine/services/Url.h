#pragma once
// Hands a web address to the system browser.

#include <string>

namespace eng {

/// Opens an http(s) address in the user's browser without a shell; false if it could not.
bool openUrl(const std::string& url);

}  // namespace eng
