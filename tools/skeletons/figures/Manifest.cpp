/*
 * Holds the list of skeleton files with the skins and animations each must offer, and compares it
 * with what lies in the spine folder. The check picks entries by job name, reads the skeleton's
 * JSON, then reads its atlas and follows the attachments to their regions. Findings are gathered
 * as text rather than thrown, so one run can report problems from many files. The files must have
 * been written before the check runs.
 */
#include "tools/skeletons/figures/Manifest.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fig {

namespace {

// Both ends are included, and from > to gives an empty list. Zeros are only added, never cut:
// numbered("gun_", 0, 15, "_bullet") runs from gun_00_bullet to gun_15_bullet.
std::vector<std::string> numbered(const std::string& prefix, int from, int to, const std::string& suffix,
                                  int width = 2) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        std::string n = std::to_string(i);
        while (static_cast<int>(n.size()) < width) n = "0" + n;
        out.push_back(prefix + n + suffix);
    }
    return out;
}

// Takes a by value, so the caller's list stays as it was; order and duplicates are kept.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ok tells only whether the file opened. An empty file gives ok = true and an empty text, which
// the JSON parse then rejects.
std::string readText(const std::filesystem::path& p, bool& ok) {
    std::ifstream f(p, std::ios::binary);
    ok = static_cast<bool>(f);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

const std::vector<ManifestEntry>& manifest() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<ManifestEntry> kManifest = [] {
        std::vector<ManifestEntry> m;
        m.push_back({"character", "character.json", "character.atlas", join({"default"}, numbered("character_", 1, 5, "")),
                     {"idle", "die"}});
        m.push_back({"gun", "gun.json", "gun.atlas", join({"default"}, numbered("gun_", 0, 15, "")),
                     {"idle", "shoot", "shoot_laser", "die"}});
        m.push_back({"base", "base.json", "base.atlas", {"default"}, {"idle", "die"}});
        m.push_back({"bullet", "bullet.json", "bullet.atlas", {"default"},
                     join(numbered("gun_", 0, 15, "_bullet"), {"nuclear"})});
        m.push_back({"explosion", "effect_explosion.json", "effect_explosion.atlas", {"default"},
                     join(numbered("gun_", 1, 5, "_explosion"), {"nuclear_explosion"})});
        m.push_back({"shoot", "effect_shoot.json", "effect_shoot.atlas", {"default"}, numbered("gun_", 1, 4, "_shoot")});
        m.push_back({"shield", "shield.json", "shield.atlas", {"default"}, {"appear", "idle", "disappear"}});
        // These entries share one job name and one atlas, so asking for "support" checks all four
        // files.
        for (const std::string& f : numbered("support_", 1, 4, ".json"))
            m.push_back({"support", f, "group_support.atlas", {"default"}, {"idle"}});
        m.push_back({"effect_ui", "effect_ui.json", "effect_ui.atlas", {"default"},
                     {"effect_recent_gun", "effect_recent_zone", "effect_recent_boss_level", "effect_recent_level",
                      "effect_tab_quest", "effect_tab_item", "effect_reward", "effect_button_craft",
                      "effect_button_quest"}});
        m.push_back({"ui_start_end", "ui_start_game.json", "group_ui_start_end.atlas", {"default"}, {"danger"}});
        m.push_back({"ui_start_end", "ui_end_game.json", "group_ui_start_end.atlas", {"default"}, {"defeated", "victory"}});
        m.push_back({"tutorial_hand", "tutorial_hand.json", "tutorial_hand.atlas", {"default"}, {"tutorial"}});
        m.push_back({"aura", "aura.json", "aura.atlas", {"default"}, {"idle"}});
        return m;
    }();
    return kManifest;
}

// Returns one line per problem in manifest order, and an empty list when none was found. A job
// name that matches no entry is passed over without a message, so a misspelt one looks like a
// clean result.
std::vector<std::string> checkManifest(const std::filesystem::path& spineDir, const std::vector<std::string>& jobs) {
    std::vector<std::string> problems;
    for (const ManifestEntry& e : manifest()) {
        if (std::find(jobs.begin(), jobs.end(), e.job) == jobs.end()) continue;
        bool ok = false;
        const std::string text = readText(spineDir / e.json, ok);
        if (!ok) {
            problems.push_back("spine/" + e.json + " is missing");
            continue;
        }
        // With exceptions switched off, bad text comes back as a discarded value, so one broken
        // file does not stop the checks of the others.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            problems.push_back("spine/" + e.json + " is not valid JSON");
            continue;
        }
        for (const std::string& skin : e.skins)
            if (!j["skins"].contains(skin)) problems.push_back("spine/" + e.json + " has no skin " + skin);
        for (const std::string& anim : e.animations)
            if (!j["animations"].contains(anim)) problems.push_back("spine/" + e.json + " has no animation " + anim);

        // Reached even when skins or animations were missing, so one pass reports those and the
        // atlas problems together.
        const std::string atlas = readText(spineDir / e.atlas, ok);
        if (!ok) {
            problems.push_back("spine/" + e.atlas + " is missing");
            continue;
        }
        std::set<std::string> regions;
        std::istringstream lines(atlas);
        std::string line;
        while (std::getline(lines, line)) {
            // Only the first two words of a line count, so "page gun.png" gives the kind page and
            // the name gun.png. A blank line leaves both empty and matches neither test.
            std::istringstream words(line);
            std::string kind, name;
            words >> kind >> name;
            if (kind == "region") regions.insert(name);
            if (kind == "page" && !std::filesystem::exists(spineDir / name))
                problems.push_back("spine/" + e.atlas + ": page " + name + " is missing");
        }
        // Walks every skin in the file, not just those the manifest names, so an extra skin with a
        // bad region is reported too.
        for (const auto& [skin, slots] : j["skins"].items())
            for (const auto& [slot, atts] : slots.items())
                for (const auto& [att, a] : atts.items()) {
                    // An attachment without a "region" field shows the region of its own name.
                    const std::string region = a.value("region", att);
                    // Reported per attachment, so one lacking region used by three skins gives
                    // three lines.
                    if (!regions.count(region))
                        problems.push_back("spine/" + e.json + ": " + skin + "/" + slot + "/" + att +
                                           " shows region " + region + ", which spine/" + e.atlas + " lacks");
                }
    }
    return problems;
}

}  // namespace fig
