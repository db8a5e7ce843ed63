#pragma once
// A level script: records (second, zombie type, count), written in the game's text format.

#include <string>
#include <vector>

namespace qmlevels {

/// One record: at script second `time`, spawn `count` zombies of `type` 0.3 s apart.
struct Record {
    int time;   ///< whole battle second, from 1, strictly increasing
    int type;   ///< 0 to 14, 20 + t for a boss of type t
    int count;  ///< number of spawns
};

/// A script and the comments that go with it.
struct LevelScript {
    int world = 0;                   ///< 0 to 8
    int level = 0;                   ///< 0 to 14
    std::vector<Record> records;     ///< in time order
    std::vector<std::string> notes;  ///< comment lines for the file head

    /// The file text: comment lines, then one record a line with a short comment.
    std::string toText() const;
};

/// Reads records back from text the way the battle does: "L" followed by three integer tokens,
/// every other token skipped. Used to prove that the written text means what was intended.
std::vector<Record> readRecords(const std::string& text);

}  // namespace qmlevels
