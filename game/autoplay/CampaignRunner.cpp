#include "game/autoplay/CampaignRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/automation/Dump.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/armoury/SceneCraft.h"
#include "game/armoury/SceneEquip.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoPolicy.h"
#include "game/autoplay/BattleView.h"
#include "game/autoplay/CampaignReport.h"
#include "game/autoplay/Sight.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneLevel.h"

namespace {

using sight::isAreaGun;
using sight::shownFile;
using sight::worldCentre;

constexpr float kStep = 0.025f;
constexpr int kWorlds = 9;
constexpr int kLevels = 15;
// A level lost this many times in a row is where the player gives up.
constexpr int kGiveUpAttempts = 10;
// Two defeats in a row with nothing new to buy send the player back a level to earn money.
constexpr int kLossesBeforeReplay = 2;
// No script runs this long; a battle still going is abandoned (and counts as lost).
constexpr float kLongestBattle = 900.0f;
// The campaign's days start at a fixed date and pass with game time, so that the daily tasks and
// the timed bonus box behave the same on every run.
constexpr double kCampaignEpoch = 1767225600.0;  // 2026-01-01 00:00 UTC
// A free player plays each day until the daily tasks it can finish are done (kills, money and
// plays; the bosses take longer), or at most this many battles (about an hour); then the next day
// comes, with fresh tasks and a bonus box.
constexpr int kTasksADay = 3;
constexpr int kMostBattlesADay = 20;
constexpr double kDay = 86400.0;
// Frames a player spends reading a panel before touching it (1 s).
constexpr int kReadPanel = 40;
// The aiming finger and the tapping finger of the menus.
constexpr int kMenuFinger = 5;

// A gun this many player levels away is worth saving gold for.
constexpr int kLevelsToSaveFor = 2;
// An area gun hurts everything near its burst; against a crowd it is worth this share of a
// single-target gun's damage.
constexpr float kAreaGunShare = 0.5f;

float number(const eng::Label* label) { return label ? std::strtof(label->getString().c_str(), nullptr) : 0.0f; }

// The first node showing a picture that is on the screen (panels wait off screen, shown).
const eng::Node* findShown(const eng::Node& n, const std::string& file) {
    if (!n.isVisible() || n.getOpacity() == 0) return nullptr;
    if (shownFile(n) == file) {
        const eng::Vec2 c = worldCentre(&n);
        if (c.x >= 0.0f && c.x <= eng::kDesignWidth && c.y >= 0.0f && c.y <= eng::kDesignHeight) return &n;
    }
    for (const auto& k : n.getChildren())
        if (const eng::Node* hit = findShown(*k, file)) return hit;
    return nullptr;
}

int countShownIn(const eng::Node& n, const std::string& file) {
    if (!n.isVisible()) return 0;
    int count = shownFile(n) == file ? 1 : 0;
    for (const auto& k : n.getChildren()) count += countShownIn(*k, file);
    return count;
}

eng::Node* screenLayer() {
    eng::Scene* s = eng::Director::instance().getRunningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return s->getChildren().front().get();
}

std::string gearText() {
    char buf[96];
    std::snprintf(buf, sizeof buf, "g%d/%d g%d/%d b%d/%d s%d/%d i%d", ControlData::getGunInUse(),
                  ControlData::getGunLevel(ControlData::getGunInUse()), ControlData::getSecondGun(),
                  ControlData::getSecondGun() >= 0 ? ControlData::getGunLevel(ControlData::getSecondGun()) : 0,
                  ControlData::getBodyInUse(), ControlData::getBodyLevel(ControlData::getBodyInUse()),
                  ControlData::getSkillLevel(0), ControlData::getSkillLevel(1), ControlData::getSupportInUse());
    return buf;
}

}  // namespace

CampaignRunner::CampaignRunner(const CampaignOptions& options) : options_(options) {
    policy_ = findAutoPolicy(options_.policy);
}

bool CampaignRunner::prepareFolder(const std::string& outDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir, ec)) return false;
    // An earlier run's profile is kept beside, numbered, never deleted.
    const fs::path db = fs::path(outDir) / "profile.db";
    if (fs::exists(db, ec)) {
        for (int n = 1; n < 10000; ++n) {
            const fs::path aside = fs::path(outDir) / ("profile.db.previous-" + std::to_string(n));
            if (fs::exists(aside, ec)) continue;
            fs::rename(db, aside, ec);
            for (const char* tail : {"-wal", "-shm"}) {
                const fs::path side = fs::path(outDir) / (std::string("profile.db") + tail);
                if (fs::exists(side, ec)) fs::rename(side, aside.string() + tail, ec);
            }
            break;
        }
    }
    return !fs::exists(db, ec);
}

// ---- Moving through the game -----------------------------------------------------------------

void CampaignRunner::frames(int n) {
    eng::Director& d = eng::Director::instance();
    for (int i = 0; i < n && !d.hasEnded(); ++i) d.tick(kStep);
}

std::string CampaignRunner::screen() const { return eng::runningScreenName(); }

bool CampaignRunner::waitScreen(const char* name, float maxSeconds) {
    const int most = static_cast<int>(maxSeconds / kStep);
    for (int i = 0; i < most; ++i) {
        if (screen() == name) {
            // Screens build themselves 0.1 s after they open; a person waits for the picture too.
            frames(8);
            return true;
        }
        frames(1);
    }
    return false;
}

void CampaignRunner::tap(eng::Vec2 at) {
    eng::Director& d = eng::Director::instance();
    d.touchBegan(kMenuFinger, at);
    frames(1);
    d.touchEnded(kMenuFinger, at);
    frames(2);
}

bool CampaignRunner::tapShown(const char* file) {
    eng::Scene* s = eng::Director::instance().getRunningScene();
    if (!s) return false;
    const eng::Node* n = findShown(*s, file);
    if (!n) return false;
    tap(worldCentre(n));
    return true;
}

void CampaignRunner::swipe(eng::Vec2 from, eng::Vec2 to) {
    eng::Director& d = eng::Director::instance();
    d.touchBegan(kMenuFinger, from);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        const float s = static_cast<float>(i) / kSteps;
        frames(1);
        d.touchMoved(kMenuFinger, {from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s});
    }
    d.touchEnded(kMenuFinger, to);
    frames(20);
}

int CampaignRunner::countShown(const char* file) const {
    eng::Scene* s = eng::Director::instance().getRunningScene();
    return s ? countShownIn(*s, file) : 0;
}

void CampaignRunner::back() {
    eng::Director& d = eng::Director::instance();
    d.keyPressed(eng::KeyCode::Back);
    d.keyReleased(eng::KeyCode::Back);
    frames(2);
}

// ---- Between battles -------------------------------------------------------------------------

void CampaignRunner::atHub() {
    tapShown("rate/rate_no.png");
    if (policy_->collectsRewards) collectRewards();
    tapShown("rate/rate_no.png");
    if (tapShown("menu/button_craft.png") && waitScreen("SceneCraft", 5.0f)) {
        craft();
        back();
        waitScreen("SceneMaps", 5.0f);
    }
    tapShown("rate/rate_no.png");
    if (tapShown("menu/button_equip.png") && waitScreen("SceneEquip", 5.0f)) {
        equip();
        back();
        waitScreen("SceneMaps", 5.0f);
    }
    tapShown("rate/rate_no.png");
}

void CampaignRunner::collectRewards() {
    // The stored crate and the timed bonus box, each with its reward panel.
    for (int i = 0; i < 12; ++i) {
        if (!tapShown("menu/icon_crate.png")) break;
        frames(20);
        if (!tapShown("menu/btn_ok.png")) break;
        frames(4);
    }
    // The daily tasks whose reward waits.
    tapShown("rate/rate_no.png");
    if (tapShown("menu/button_quest.png") && waitScreen("SceneQuest", 5.0f)) {
        // A row low in the list lies under the list's edge until the list is pushed up.
        for (int i = 0; i < 8 && tapShown("quest/btn_collect.png"); ++i) {
            frames(4);
            if (i % 2 == 1) swipe({640, 250}, {640, 550});
        }
        // The day's play is over once the tasks a player can finish in a day are done (killing
        // ten bosses takes longer).
        if (countShown("quest/button_done.png") >= kTasksADay) dayDone_ = true;
        back();
        waitScreen("SceneMaps", 5.0f);
        for (int i = 0; i < 4; ++i) {
            if (!tapShown("menu/icon_crate.png")) break;
            frames(20);
            if (!tapShown("menu/btn_ok.png")) break;
            frames(4);
        }
    }
}

void CampaignRunner::craft() {
    auto* c = dynamic_cast<SceneCraft*>(screenLayer());
    if (!c) return;
    auto tapRow = [&](int row) {
        // The list shows its top at inner y -1604; each row further down is 140 points lower.
        c->list()->setInnerPosition({0, std::min(0.0f, -1604.0f + 140.0f * static_cast<float>(row))});
        tap(c->rowButton(row)->getWorldPosition());
    };
    bool savingForGun = false;
    for (int tab = 0; tab < 2 && !savingForGun; ++tab) {
        tap(tab == 1 ? eng::Vec2{668, 720} : eng::Vec2{456, 720});
        const int rows = tab == 0 ? TableIndex::kGuns : TableIndex::kBodies;
        float* power = tab == 0 ? gunPower_ : bodyPower_;
        for (int guard = 0; guard < 40; ++guard) {
            // What each row says: a gun's damage over its interval (rifles put three bullets out),
            // a body's blood.
            int best = -1;
            for (int i = 0; i < rows; ++i) {
                const float a = number(c->rowStat(i, 0));
                const float b = number(c->rowStat(i, 1));
                power[i] = tab == 0 ? (b > 0.0f ? a / b : 0.0f) * (i % 5 == 2 ? 3.0f : 1.0f) : a;
                if (c->rowCrafted(i)->isVisible() && (best < 0 || power[i] > power[best])) best = i;
            }
            // A better gun the player is nearly old enough for ("Require Level: 9/11"): the gold
            // waits for it.
            bool betterInReach = false;
            for (int i = 0; tab == 0 && i < rows; ++i) {
                int now = 0, need = 0;
                const std::string& text = c->rowRequire(i)->getString();
                const size_t colon = text.find(':');
                const bool read = colon != std::string::npos &&
                                  std::sscanf(text.c_str() + colon + 1, "%d/%d", &now, &need) == 2;
                const bool better = best >= 0 && power[i] > power[best];
                if (better && read && !c->rowCrafted(i)->isVisible() && need <= now + kLevelsToSaveFor)
                    betterInReach = true;
            }
            // Upgrade the best thing owned; when it cannot be, craft a new one that beats it, or,
            // once the best is complete, any new one to raise (unless the gold waits for a gun).
            int pick = -1;
            if (best >= 0 && c->rowGlow(best)->isVisible()) pick = best;
            const bool bestDone = best >= 0 && c->rowStars(best)->getFile() == SceneCraft::arrTextStar[5];
            for (int i = rows - 1; pick < 0 && i >= 0; --i) {
                if (c->rowCrafted(i)->isVisible() || !c->rowGlow(i)->isVisible()) continue;
                if (best < 0 || power[i] > power[best] || (bestDone && !betterInReach)) pick = i;
            }
            if (pick < 0) {
                // Nothing to do here; bodies wait while a better gun is being saved for.
                savingForGun = betterInReach;
                break;
            }
            tapRow(pick);
            tap({548, 160});
            frames(4);
            if (c->rewardLayer()->isVisible()) tap({640, 232});
        }
    }
}

void CampaignRunner::equip() {
    auto* e = dynamic_cast<SceneEquip*>(screenLayer());
    if (!e) return;
    auto openSlot = [&](int slot) { tap(e->slotPicture(slot)->getWorldPosition()); };
    // The grid greys out what the open slot already holds; that is still owned.
    auto choosable = [&](int cell) { return e->cellIcon(cell)->getTag() == 1 && e->cellIcon(cell)->isVisible(); };
    auto ownedGun = [&](int g) { return choosable(g) || g == e->firstGun() || g == e->secondGun(); };
    auto tapCell = [&](int cell) {
        e->updateLocationScrollView(cell);
        tap(e->cell(cell)->getWorldPosition());
    };
    openSlot(0);
    int first = -1;
    for (int g = 0; g < TableIndex::kGuns; ++g)
        if (ownedGun(g) && (first < 0 || gunPower_[g] > gunPower_[first])) first = g;
    if (first >= 0 && first != e->firstGun()) {
        // A gun in the second slot cannot also be the first: clear the way by swapping slots.
        if (first == e->secondGun()) {
            openSlot(1);
            tapCell(e->firstGun());
            openSlot(0);
        }
        tapCell(first);
    }
    if (policy_->switchesGuns) {
        openSlot(1);
        int second = -1;
        for (int g = 0; g < TableIndex::kGuns; ++g) {
            if (g == e->firstGun() || !ownedGun(g)) continue;
            // An area gun for the crowds, unless it is so much weaker than the first that the
            // crowd is better shot with the first one.
            const bool area = isAreaGun(g) && gunPower_[g] >= kAreaGunShare * gunPower_[e->firstGun()];
            const bool secondArea = second >= 0 && isAreaGun(second) &&
                                    gunPower_[second] >= kAreaGunShare * gunPower_[e->firstGun()];
            const bool better = second < 0 || (area && !secondArea) ||
                                (area == secondArea && gunPower_[g] > gunPower_[second]);
            if (better) second = g;
        }
        if (second >= 0 && second != e->secondGun()) tapCell(second);
    }
    openSlot(2);
    int body = -1;
    for (int b = 0; b < TableIndex::kBodies; ++b)
        if ((choosable(b) || b == e->body()) && (body < 0 || bodyPower_[b] > bodyPower_[body])) body = b;
    if (body >= 0 && body != e->body()) tapCell(body);
    openSlot(3);
    int item = -1;
    for (int s = 0; s < TableIndex::kSupportItems; ++s) {
        if (choosable(s) && number(e->cellCount(s)) >= 1.0f && (item < 0 || number(e->cellCount(s)) > number(e->cellCount(item))))
            item = s;
    }
    if (item >= 0 && item != e->support()) tapCell(item);
    if (policy_->upgradesSkills) {
        for (int round = 0; round < 20; ++round) {
            bool raised = false;
            for (int s = 0; s < 2; ++s) {
                const std::string before = e->skillLevelLabel(s)->getString();
                tap(e->skillButton(s)->getWorldPosition());
                raised = raised || e->skillLevelLabel(s)->getString() != before;
            }
            if (!raised) break;
        }
    }
}

// ---- A battle --------------------------------------------------------------------------------

bool CampaignRunner::openLevel(int world, int level) {
    tapShown("rate/rate_no.png");
    if (!tapShown("menu/battle.png") || !waitScreen("SceneLevel", 5.0f)) return false;
    tap(SceneLevel::arrWorldPos[world]);
    frames(4);
    tap(SceneLevel::levelSlotPosition(level));
    return waitScreen("ScenePlay", 10.0f);
}

CampaignBattle CampaignRunner::playBattle(int world, int level, int attempt) {
    CampaignBattle b;
    b.world = world;
    b.level = level;
    b.attempt = attempt;
    b.gear = gearText();
    eng::Director& d = eng::Director::instance();
    eng::Scene* scene = d.getRunningScene();
    BattleView view;
    for (int i = 0; i < 40 && !view.attach(screenLayer()); ++i) frames(1);
    AutoPlayer player(*policy_, options_.seed * 1000003ull + battles_.size());
    float t = 0.0f;
    const auto start = std::chrono::steady_clock::now();
    while (t < kLongestBattle && !d.hasEnded()) {
        player.play(view, t);
        if (view.victoryShown() || view.defeatShown()) break;
        d.tick(kStep);
        t += kStep;
        if (d.getRunningScene() != scene) break;
    }
    battleWall_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    player.liftAll();
    b.won = view.victoryShown();
    b.healthLeft = view.health();
    b.seconds = t;
    b.shots = view.shotsSeen();
    b.hits = view.hitsSeen();
    if (b.won) {
        // The panel drops in first; a person reads it before touching.
        frames(kReadPanel);
        if (options_.hostGrant && view.doubleRewardShown()) {
            tap(view.endButton(0));
            frames(kReadPanel);
        }
        for (int i = 0; i < 3 && d.getRunningScene() == scene; ++i) {
            tap(view.endButton(2));
            frames(4);
        }
    } else if (d.getRunningScene() == scene && !view.defeatShown()) {
        // Abandoned: the pause panel's way out is not a player's choice here, so leave for the hub.
        b.healthLeft = 0.0f;
        tapShown("img/button_setting.png");
        frames(4);
        tapShown("img/button_quit.png");
    }
    waitScreen("SceneMaps", 12.0f);
    b.money = ControlData::varMoneyGame;
    b.gold = ControlData::varGoldGame;
    b.silver = ControlData::varSilverGame;
    b.playerLevel = ControlData::varLevelGame;
    return b;
}

// ---- The campaign ----------------------------------------------------------------------------

int CampaignRunner::run() {
    if (!policy_) {
        std::fprintf(stderr, "quellmark: unknown policy '%s'\n", options_.policy.c_str());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    eng::setWallClockOverride([this] { return kCampaignEpoch + dayOffset_ + eng::Director::instance().gameTime(); });
    waitScreen("SceneMaps", 120.0f);

    bool won[kWorlds][kLevels] = {};
    int attempts[kWorlds][kLevels] = {};
    int lossStreak = 0;
    std::string stuck;
    const int worlds = std::clamp(options_.worlds, 1, kWorlds);
    for (;;) {
        if (options_.maxBattles > 0 && static_cast<int>(battles_.size()) >= options_.maxBattles) break;
        if (screen() != "SceneMaps") waitScreen("SceneMaps", 10.0f);
        const std::string gearBefore = gearText();
        const int moneyBefore = ControlData::varMoneyGame;
        atHub();
        const bool bought = gearText() != gearBefore || ControlData::varMoneyGame < moneyBefore;
        int w = std::clamp(ControlData::getWorldOpened(), 0, kWorlds - 1);
        int l = std::clamp(ControlData::getWorldBossActiveLevel(w), 0, kLevels - 1);
        if (won[w][l] || w >= worlds) break;  // the last level is won, or the worlds asked for
        // Stuck with nothing to buy: one earlier level for its money, then the new one again.
        int pw = w, pl = l;
        if (lossStreak >= kLossesBeforeReplay && !bought && (w > 0 || l > 0)) {
            pl = l - 1;
            if (pl < 0) {
                pw = w - 1;
                pl = kLevels - 1;
            }
            lossStreak = 0;
        }
        if (!openLevel(pw, pl)) {
            // What the screen showed goes beside the report, for whoever looks into it.
            const std::string where = options_.outDir + "/stuck-screen.json";
            std::ofstream(where) << eng::dumpRunningScene().dump(1) << '\n';
            std::fprintf(stderr, "quellmark: could not open level %d_%d (the screen: %s)\n", pw, pl, where.c_str());
            break;
        }
        const int attempt = ++attempts[pw][pl];
        CampaignBattle b = playBattle(pw, pl, attempt);
        battles_.push_back(b);
        if (++battlesToday_ >= kMostBattlesADay) dayDone_ = true;
        if (dayDone_) {
            dayOffset_ += kDay;
            dayDone_ = false;
            battlesToday_ = 0;
        }
        if (pw == w && pl == l) {
            if (b.won) {
                won[w][l] = true;
                lossStreak = 0;
            } else {
                ++lossStreak;
                if (attempt >= kGiveUpAttempts) {
                    stuck = std::to_string(w) + "_" + std::to_string(l);
                    break;
                }
            }
        }
        if (eng::Director::instance().hasEnded()) break;
    }
    eng::setWallClockOverride({});

    int levelsWon = 0, maxAttempts = 0;
    for (int w = 0; w < kWorlds; ++w) {
        for (int l = 0; l < kLevels; ++l) {
            if (won[w][l]) ++levelsWon;
        }
    }
    // Tries a level needed: battles of it up to and including its first win.
    for (int w = 0; w < kWorlds; ++w) {
        for (int l = 0; l < kLevels; ++l) {
            int tries = 0;
            for (const CampaignBattle& b : battles_) {
                if (b.world != w || b.level != l) continue;
                ++tries;
                if (b.won) break;
            }
            maxAttempts = std::max(maxAttempts, tries);
        }
    }
    if (stuck.empty() && levelsWon < worlds * kLevels) {
        for (int i = 0; i < worlds * kLevels && stuck.empty(); ++i)
            if (!won[i / kLevels][i % kLevels]) stuck = std::to_string(i / kLevels) + "_" + std::to_string(i % kLevels);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CampaignSummary summary;
    summary.policy = options_.policy;
    summary.seed = options_.seed;
    summary.host = options_.hostGrant ? "grant" : "refuse";
    summary.levelsWon = levelsWon;
    summary.maxAttempts = maxAttempts;
    summary.stuckAt = stuck;
    summary.wallSeconds = wall;
    double battleSeconds = 0.0;
    for (const CampaignBattle& b : battles_) battleSeconds += b.seconds;
    summary.battleSeconds = battleSeconds;
    summary.simSpeed = battleWall_ > 0.0 ? battleSeconds / battleWall_ : 0.0;
    return writeCampaignReport(options_.outDir, battles_, summary) ? 0 : 1;
}
