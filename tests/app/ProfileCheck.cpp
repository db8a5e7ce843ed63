// Judges the profile a killed game left behind, for the crash loop (scripts/crashloop.sh).
//
// usage: qm_profile_check DIR STATES
//
// DIR is the game's save folder. STATES holds the profiles a complete run of the same play passed
// through, one line per commit as QM_PROFILE_TRACE writes them. The profile is consistent when the
// file passes SQLite's integrity check, nothing was set aside as damaged, and it equals one of those
// states (or is still empty): a kill can only land between two whole commits. The wall-clock keys
// ("zzz", "zh") differ from run to run and are left out of the comparison. The profile must also
// keep the rules every whole action keeps: the mirrored profile (money, gold, silver, experience,
// boxes and the four tasks) is saved whole or not at all, the daily reset saves its time with the
// tasks, a collected task was finished, no count is negative and the equipment in use is crafted.
// Exit 0 consistent (printing which state: 0 for none saved yet, else the first line of STATES it
// equals), 1 not (with the reason on stderr), 2 unusable arguments.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The line without its clock keys.
std::string withoutClocks(const std::string& line) {
    std::istringstream in(line);
    std::string out;
    for (std::string pair; in >> pair;) {
        if (pair.rfind("zzz=", 0) == 0 || pair.rfind("zh=", 0) == 0) continue;
        out += pair + " ";
    }
    return out;
}

using Values = std::map<std::string, long long>;

Values parse(const std::string& line) {
    Values v;
    std::istringstream in(line);
    for (std::string pair; in >> pair;) {
        const auto eq = pair.find('=');
        if (eq == std::string::npos) continue;
        try {
            v[pair.substr(0, eq)] = std::stoll(pair.substr(eq + 1));
        } catch (...) {
            v[pair.substr(0, eq)] = 0;  // a double or NULL: only its presence matters here
        }
    }
    return v;
}

// The first rule the values break, or empty.
std::string brokenRule(const Values& v) {
    auto has = [&](const std::string& k) { return v.count(k) != 0; };
    auto at = [&](const std::string& k, long long def) { return has(k) ? v.at(k) : def; };
    const char* const mirror[] = {"zz", "zj", "zk", "zl", "zzv", "zp0", "zp1", "zp2", "zp3", "zzx0", "zzx1", "zzx2", "zzx3"};
    int present = 0;
    for (const char* k : mirror) present += has(k);
    // The tasks alone come with the daily reset's time; the currencies only with the tasks.
    const bool tasksOnly = present == 8 && !has("zz");
    if (present != 0 && present != 13 && !tasksOnly) return "half a save point: " + std::to_string(present) + " of 13 keys";
    if (tasksOnly != has("zzz") && present != 13) return "the daily reset's time without its tasks, or the reverse";
    const long long targets[] = {10, 500, 500, 5};
    for (int i = 0; i < 4; ++i) {
        if (at("zzx" + std::to_string(i), 1) == 0 && at("zp" + std::to_string(i), 0) < targets[i]) {
            return "task " + std::to_string(i) + " collected but not finished";
        }
    }
    for (const char* k : {"zz", "zj", "zk", "zl", "zzv", "zo0", "zo1", "zo2", "zo3"}) {
        if (at(k, 0) < 0) return std::string(k) + " is negative";
    }
    const long long gun = at("zt", 0);
    if (gun < 0 || gun > 15 || at("zw" + std::to_string(gun), gun == 0 ? 5 : 0) < 1) return "the gun in use is not crafted";
    const long long body = at("zu", 0);
    if (body < 0 || body > 4 || at("ze" + std::to_string(body), body == 0 ? 5 : 0) < 1) return "the body in use is not crafted";
    return {};
}

int inconsistent(const std::string& why) {
    std::fprintf(stderr, "qm_profile_check: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qm_profile_check DIR STATES\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dir = argv[1];
    std::ifstream statesFile(argv[2]);
    if (!statesFile) {
        std::fprintf(stderr, "qm_profile_check: cannot read %s\n", argv[2]);
        return 2;
    }
    std::map<std::string, int> states{{"", 0}};
    int number = 0;
    for (std::string line; std::getline(statesFile, line);) states.emplace(withoutClocks(line), ++number);

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            return inconsistent("the profile was set aside as damaged: " + entry.path().string());
        }
    }
    const fs::path db = dir / "profile.db";
    if (!fs::exists(db)) {  // killed before the profile was first made
        std::printf("0\n");
        return 0;
    }

    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return inconsistent("cannot open " + db.string());
    }
    std::string check;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        check = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (check != "ok") {
        sqlite3_close(handle);
        return inconsistent("integrity check: " + check);
    }
    std::string line;
    if (sqlite3_prepare_v2(handle, "SELECT key, quote(value) FROM kv ORDER BY key", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            line += std::string(key ? key : "") + "=" + (value ? value : "") + " ";
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    if (const std::string rule = brokenRule(parse(line)); !rule.empty()) return inconsistent(rule + ": " + line);
    const auto found = states.find(withoutClocks(line));
    if (found == states.end()) return inconsistent("a state no whole commit leads to: " + line);
    std::printf("%d\n", found->second);
    return 0;
}
