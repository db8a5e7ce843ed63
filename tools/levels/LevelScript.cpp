/*
 * Writes a level script as text and reads such text back into records. The reader looks only for
 * the token L, so the remark behind each record is skipped.
 */
#include "tools/levels/LevelScript.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/levels/ZombieStats.h"

namespace qmlevels {

std::string LevelScript::toText() const {
    std::string out;
    // A note with L as a separate word would read back as a record, since readRecords gives # no
    // meaning.
    for (const std::string& n : notes) out += "# " + n + "\n";
    for (const Record& r : records) {
        const bool boss = r.type >= 20 && r.type != 50;
        const int t = boss ? r.type - 20 : r.type;
        char line[120];
        std::snprintf(line, sizeof line, "L %3d %2d %2d   # %s%s x %d\n", r.time, r.type, r.count, boss ? "BOSS " : "",
                      t >= 0 && t < 15 ? kZombieNames[static_cast<std::size_t>(t)] : "nothing", r.count);
        out += line;
    }
    return out;
}

std::vector<Record> readRecords(const std::string& text) {
    std::istringstream in(text);
    std::vector<Record> out;
    std::string tok;
    while (in >> tok) {
        if (tok != "L") continue;
        int v[3] = {0, 0, 0};
        // When the text ends early, the failed read leaves tok unchanged and its value repeats: a
        // final "L 5" gives 5, 5, 5.
        for (int& x : v) {
            if (in >> tok)
                x = std::atoi(tok.c_str());
            else
                x = std::atoi(tok.c_str());
        }
        out.push_back({v[0], v[1], v[2]});
    }
    return out;
}

}  // namespace qmlevels
