#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/lib/Catalog.h"

namespace art {

/// Draws one picture and encodes it by its extension (".jpg" as JPEG, anything else as PNG). Empty on failure.
std::vector<unsigned char> renderPicture(const Picture& picture);

/// Renders every picture on `threads` workers and writes each under outDir, rewriting a file only when its bytes
/// changed. Returns the names that failed, in catalog order.
std::vector<std::string> renderAll(const std::vector<const Picture*>& pictures, const std::filesystem::path& outDir,
                                   int threads);

}  // namespace art
