#pragma once
// Engine-internal: what both backends do before and after running the app.

#include <string>

#include "engine/platform/Application.h"

namespace eng {

/// Installs the store (in the save folder), the audio player, the seed and the content path.
void setUpServices(const RunOptions& options, bool silent);
/// Releases scenes, pictures and services in a safe order.
void tearDown();

}  // namespace eng
