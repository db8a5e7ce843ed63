#pragma once
// Engine-internal: what both backends do before and after running the app.

#include <string>

#include "engine/platform/Application.h"

namespace eng {

/// The save folder: the one asked for, else the platform's preference folder.
std::string saveFolder(const RunOptions& options);
/// Installs the store (in the save folder), the settings (unless loaded already), the audio player
/// at their levels, the seed and the content path.
void setUpServices(const RunOptions& options, bool silent);
/// Releases scenes, pictures and services in a safe order.
void tearDown();

}  // namespace eng
