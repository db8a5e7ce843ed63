#pragma once
// The skins and animations the game plays on each figure written here, checked against the files.

#include <filesystem>
#include <string>
#include <vector>

namespace fig {

/// One skeleton file and what the game asks of it.
struct ManifestEntry {
    std::string job;                      ///< the generator job that writes it
    std::string json;                     ///< file in the spine folder
    std::string atlas;                    ///< its atlas in the spine folder
    std::vector<std::string> skins;       ///< skins the game sets
    std::vector<std::string> animations;  ///< animations the game plays
};

/// Every figure of this generator.
const std::vector<ManifestEntry>& manifest();

/// Reads back each file of the manifest and answers one line per problem: unreadable files,
/// missing skins or animations, attachments whose region is not in the atlas, a page picture that
/// is missing. Empty when everything is in place.
/// Only entries whose job is in `jobs` are checked.
std::vector<std::string> checkManifest(const std::filesystem::path& spineDir, const std::vector<std::string>& jobs);

}  // namespace fig
