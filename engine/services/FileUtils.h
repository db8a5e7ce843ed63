#pragma once
// The content search path: content files are named by paths relative to the content root.

#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Content roots, searched in order.
void setContentSearchPaths(std::vector<std::string> roots);
/// The content root of a program in `programDir`: its "content" folder when it has one (a build tree), else
/// `installed` taken relative to programDir when that is a folder (an installed program, e.g.
/// "../share/NAME/content"), else the "content" folder's path, so that what is missing is named plainly.
std::string findContentRoot(const std::string& programDir, const std::string& installed);
/// The current content roots.
const std::vector<std::string>& contentSearchPaths();
/// Full path of a content file, or empty when no root holds it. An absolute path answers itself when the
/// file exists; a relative one with a ".." component (or a backslash) is refused, so no lookup leaves the roots.
std::string fullPathForContent(const std::string& relative);
/// The whole file as bytes, or nothing when it cannot be read (quiet: the caller warns once for its file).
std::optional<std::string> readContentFile(const std::string& relative);

}  // namespace eng
