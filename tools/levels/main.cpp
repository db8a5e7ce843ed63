// qm_levels: writes the level scripts "maps/<world>_<level>.txt" for worlds 0 to 8, levels 0 to 14.
//
//   qm_levels OUT_DIR          writes OUT_DIR/maps/*.txt and checks every script
//   qm_levels --table          prints the difficulty table (the comment in LevelPlan.cpp)
//   qm_levels --trims FILE OUT_DIR   the same with the 9 x 15 trims (percent) in FILE instead of the
//                                    built-in table, for tools/levels/calibrate.py to try tables; a
//                                    second 9 x 15 table, if there is one, gives the drones per level
//   qm_levels --plan-table           prints the plan's trims and drones as --trims reads them
//
// Every script is checked before it is written: at most 50 records, times strictly increasing from
// second 1, a length of 60 to 180 s, the boss last on levels 6 and 14, the text reading back to the
// same records; within a world an ordinary level's wave pressure is raised to nearly the hardest
// before it (kLeastOfHardestBefore). Whether the levels can be won, and how hard they are, the real game measures: the
// campaign runner plays them (`quellmark --headless --campaign`, a short run in the tests, the whole
// campaign in scripts/campaign.sh; tools/levels/calibrate.py trims the plan to what it measures).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/levels/LevelPlan.h"
#include "tools/levels/ZombieStats.h"

namespace {

using namespace qmlevels;

struct Row {
    LevelScript script;
    int zombies = 0;
    double waveBlood = 0.0;
    double bossBlood = 0.0;
};

bool checkScript(const LevelScript& s, std::string& why) {
    const auto& r = s.records;
    if (r.empty() || r.size() > 50) return why = "record count", false;
    if (r.front().time < 1) return why = "first time below 1", false;
    for (std::size_t i = 1; i < r.size(); ++i)
        if (r[i].time <= r[i - 1].time) return why = "times not strictly increasing", false;
    if (r.back().time < 60 || r.back().time > 180) return why = "length outside 60..180 s", false;
    for (const Record& x : r) {
        const bool ok = (x.type >= 0 && x.type <= 14) || (x.type >= 20 && x.type <= 34);
        if (!ok || x.count < 1) return why = "bad type or count", false;
    }
    const bool bossLevel = isBossLevel(s.level);
    const int boss = worldPlans()[static_cast<std::size_t>(s.world)].boss + 20;
    if (bossLevel && (r.back().type != boss || r.back().count != 1)) return why = "boss missing at the end", false;
    for (std::size_t i = 0; i + (bossLevel ? 1 : 0) < r.size(); ++i)
        if (r[i].type >= 20) return why = "boss outside the last record", false;
    const auto back = readRecords(s.toText());
    if (back.size() != r.size()) return why = "text does not read back", false;
    for (std::size_t i = 0; i < r.size(); ++i)
        if (back[i].time != r[i].time || back[i].type != r[i].type || back[i].count != r[i].count)
            return why = "text does not read back", false;
    return true;
}

std::vector<Row> buildAll() {
    std::vector<Row> rows;
    for (int w = 0; w < 9; ++w) {
        const WorldPlan& plan = worldPlans()[static_cast<std::size_t>(w)];
        double hardest = 0.0;
        for (int l = 0; l < 15; ++l) {
            Row row;
            row.script = composeLevel(w, l);
            if (!isBossLevel(l)) {
                raisePressure(row.script, kLeastOfHardestBefore * hardest);
                hardest = std::max(hardest, wavePressure(row.script.records));
            }
            for (const Record& r : row.script.records) {
                row.zombies += r.count;
                if (r.type >= 20)
                    row.bossBlood += effectiveBlood(r.type) * r.count;
                else
                    row.waveBlood += effectiveBlood(r.type) * r.count;
            }
            char buf[200];
            row.script.notes.push_back("Quellmark level script: world " + std::to_string(w) + " (" + plan.name +
                                       "), level " + std::to_string(l + 1) + " of 15" +
                                       (isBossLevel(l) ? ", boss level" : ""));
            row.script.notes.push_back("Made by tools/levels (qm_levels); format in docs/level-script.md.");
            row.script.notes.push_back("Records: the letter, second, zombie type, count; a boss is its type + 20.");
            std::snprintf(buf, sizeof buf, "%d records, %d zombies, %d s, about %.0f blood a second to shoot away.",
                          static_cast<int>(row.script.records.size()), row.zombies, row.script.records.back().time,
                          wavePressure(row.script.records));
            row.script.notes.push_back(buf);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

long experienceOf(const LevelScript& s) {
    long exp = 0;
    for (const Record& r : s.records) {
        const int t = r.type >= 20 ? r.type - 20 : r.type;
        if (t >= 0 && t < 15) exp += static_cast<long>(kZombies[static_cast<std::size_t>(t)].experience) * r.count;
    }
    return exp;
}

void printTable(const std::vector<Row>& rows) {
    std::printf("Difficulty plan (qm_levels --table): length, records, zombies, wave pressure (blood per second\n");
    std::printf("of script, bosses aside), boss blood and the experience the kills pay.\n\n");
    int world = -1;
    long expTotal = 0;
    for (const Row& r : rows) {
        const int w = r.script.world;
        const WorldPlan& plan = worldPlans()[static_cast<std::size_t>(w)];
        if (w != world) {
            world = w;
            std::printf("World %d %s: boss %d (%s)\n", w, plan.name, plan.boss,
                        kZombieNames[static_cast<std::size_t>(plan.boss)]);
            std::printf("  lvl  len rec  zmb  pressure  boss blood |  exp\n");
        }
        const long exp = experienceOf(r.script);
        expTotal += exp;
        std::printf("  %2d%s %4d  %2d %4d %9.1f %11.0f | %4ld\n", r.script.level + 1,
                    isBossLevel(r.script.level) ? "B" : " ", r.script.records.back().time,
                    static_cast<int>(r.script.records.size()), r.zombies, wavePressure(r.script.records), r.bossBlood,
                    exp);
        if (r.script.level == 14) std::printf("  experience so far, each level won once: %ld\n\n", expTotal);
    }
}

// Reads 135 percents (world by world), then perhaps 135 drone counts; anything else is refused
// rather than half applied.
bool readTrims(const char* path, TrimTable& table, TrimTable& chippers, bool& hasChippers) {
    std::ifstream f(path);
    for (auto& world : table)
        for (int& t : world)
            if (!(f >> t) || t < 10 || t > 1000) return false;
    std::vector<int> counts;
    for (int n = 0; f >> n;) counts.push_back(n);
    if (!f.eof()) return false;  // something that is not a number
    hasChippers = !counts.empty();
    if (!hasChippers) return true;
    if (counts.size() != 135) return false;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] < 0 || counts[i] > 10) return false;
        chippers[i / 15][i % 15] = counts[i];
    }
    return true;
}

void printPlanTable() {
    for (const TrimTable& table : {levelTrims(), levelChippers()})
        for (const auto& world : table)
            for (std::size_t l = 0; l < world.size(); ++l) std::printf(l + 1 < world.size() ? "%d " : "%d\n", world[l]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--plan-table") {
        printPlanTable();
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--trims") {
        TrimTable table{}, chippers{};
        bool hasChippers = false;
        if (!readTrims(argv[2], table, chippers, hasChippers)) {
            std::fprintf(stderr,
                         "qm_levels: %s is not 135 trims of 10 to 1000 percent, perhaps followed by 135 drone "
                         "counts of 0 to 10\n",
                         argv[2]);
            return 2;
        }
        setLevelTrims(table);
        if (hasChippers) setLevelChippers(chippers);
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm_levels [--trims FILE] OUT_DIR | --table | --plan-table\n");
        return 2;
    }
    const std::vector<Row> rows = buildAll();
    int problems = 0;
    for (const Row& r : rows) {
        std::string why;
        const std::string name = std::to_string(r.script.world) + "_" + std::to_string(r.script.level);
        if (!checkScript(r.script, why)) {
            std::fprintf(stderr, "qm_levels: %s: %s\n", name.c_str(), why.c_str());
            ++problems;
        }
    }
    const std::string arg = argv[1];
    if (arg == "--table") {
        printTable(rows);
        return problems ? 1 : 0;
    }
    if (problems) return 1;
    const std::filesystem::path dir = std::filesystem::path(arg) / "maps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const Row& r : rows) {
        const auto path = dir / (std::to_string(r.script.world) + "_" + std::to_string(r.script.level) + ".txt");
        const auto tmp = path.string() + ".part";
        {
            std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
            f << r.script.toText();
            if (!f) {
                std::fprintf(stderr, "qm_levels: cannot write %s\n", tmp.c_str());
                return 1;
            }
        }
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            std::fprintf(stderr, "qm_levels: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    std::printf("qm_levels: wrote %zu scripts to %s\n", rows.size(), dir.string().c_str());
    return 0;
}
