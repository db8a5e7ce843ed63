#include "tests/game/battle/BattleTestKit.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "tests/game/battle/ActorTestKit.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/TestEnv.h"

namespace battletest {

namespace {
class QuietAudio : public eng::AudioPlayer {
public:
    void preloadEffect(const std::string&) override {}
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void playEffect(const std::string&, bool, float, float, float) override {}
    void stopAllEffects() override {}
};
}  // namespace

std::unique_ptr<eng::AudioPlayer> makeQuietAudio() { return std::make_unique<QuietAudio>(); }

void useContentFigures() {
    // The table is flat with three entries a row: the cache key, the skeleton file and the second
    // file its loader takes.
    for (int r = 0; r < ControlData::kSpineRowsFilled; ++r) {
        const char* json = ControlData::arrFileSpineRender[3 * r + 1];
        if (eng::fullPathForContent(json).empty()) continue;
        auto data = eng::loadSkeleton(json, ControlData::arrFileSpineRender[3 * r + 2], 1.0f);
        if (!data->empty()) ControlData::skeleRendererCache[ControlData::arrFileSpineRender[3 * r]] = std::move(data);
    }
}

void fillBattleSkeletonCache() {
    auto data = std::make_shared<eng::SkeletonData>(*makeStandInFigure());
    std::vector<std::string> names{"effect_recent_gun", "zombie_06_bomb", "zombie_15_bomb", "zombie_14_bomb"};
    for (int t = 0; t < TableIndex::kBulletTypes; ++t) {
        names.emplace_back(ObjectBullet::arrSpineAnimation[t]);
        names.emplace_back(ObjectBullet::arrNameExplisionAnimation[t]);
    }
    // A name can be asked for twice, so one already known is skipped. The indexes are rebuilt
    // after each addition so that the next findAnimation sees it.
    for (const std::string& name : names) {
        if (data->findAnimation(name) >= 0) continue;
        eng::AnimationData a;
        a.name = name;
        a.duration = 0.5f;
        data->animations.push_back(std::move(a));
        data->buildIndexes();
    }
    // One figure serves all the rows, const so that no row can change it for the others.
    const std::shared_ptr<const eng::SkeletonData> shared = std::move(data);
    for (int r = 0; r < ControlData::kSpineRowsFilled; ++r) ControlData::skeleRendererCache[std::to_string(r)] = shared;
}

namespace {
constexpr std::string_view kNothingToCome = "L 1 50 0\n";
}  // namespace

ScenePlay* startBattle(std::string_view script) {
    // The fresh folder stands first in the search path, so its 0_0.txt is found before a built
    // one.
    const std::filesystem::path dir = qmtest::makeTempDir();
    std::filesystem::create_directories(dir / "maps");
    // A file without a wave is refused; a battle with nothing to come is one whose single empty
    // record is cleared once it is built.
    std::ofstream(dir / "maps" / "0_0.txt", std::ios::binary) << (script.empty() ? kNothingToCome : script);
    eng::setContentSearchPaths({dir.string(), qmtest::contentDir()});
    ControlData::varWorldInBoss = 0;
    ControlData::varWorldInBossLevel = 0;

    auto& director = eng::Director::instance();
    director.runWithScene(ScenePlay::createScene());
    auto* scene = director.getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    auto* play = dynamic_cast<ScenePlay*>(scene->getChildren().front().get());
    // The robot appears only once the set-up timer fires. The wait ends after 20 ticks of 0.025 s,
    // half a second, so callers must check the robot as well as the layer.
    for (int i = 0; play && access(play).robot == nullptr && i < 20; ++i) director.tick(kFrame);
    if (play && script.empty()) play->loadScript("");
    return play;
}

void placeZombie(ScenePlay& play, int slot, int type, eng::Vec2 position) {
    ObjectZombie* z = access(play).arrZombie[slot];
    z->setZombieBegin(type, true, position);
    z->updateSchedule(0.0f);
}

void loadFullBattle(ScenePlay& play) {
    // Up as a touch puts it: for the next ten seconds.
    access(play).isShieldOn = true;
    access(play).varShieldCounter = 0;
    // Half stand just right of their stop lines and attack within the frame; half walk in.
    const int types[] = {0, 1, 3, 4, 6, 7, 8, 10, 11, 14, 0, 3, 7, 8, 4};
    for (int i = 0; i < ScenePlay::kZombies; ++i) {
        const int type = types[i % 15];
        const auto* at = ControlData::arrZombieLocation[type];
        // Slots 0 to 14 stand one unit right of the stop line; slot 15 starts at x 600 and slot 29
        // at 600 + 40 * 14 = 1160.
        const float x = i < 15 ? static_cast<float>(at[2]) + 1.0f : 600.0f + 40.0f * static_cast<float>(i - 15);
        placeZombie(play, i, type, {x, static_cast<float>(at[1])});
    }
    // Every family in flight, aimed into the crowd.
    const eng::Vec2 muzzle{260.0f, 448.0f};
    // These 18 and the two fired below make the 20 bullets.
    const int guns[] = {0, 1, 2, 6, 7, 11, 12, 0, 1, 2, 3, 8, 13, 4, 9, 14, 16, 16};
    for (int g : guns) {
        const eng::Vec2 start = g == 16 ? eng::Vec2{700.0f, 400.0f} : muzzle;
        const eng::Vec2 dir = g == 16 ? eng::Vec2{0.0f, -4.0f} : eng::Vec2{600.0f, -180.0f};
        play.bornBullet(g, start, dir, {1000.0f, 300.0f});
    }
    play.bornBullet(5, muzzle, {800.0f, -200.0f}, {1000.0f, 300.0f});
    play.bornBullet(15, muzzle, {800.0f, -120.0f}, {1000.0f, 300.0f});
    for (ObjectBullet* b : access(play).arrBullet) {
        if (b->kind() != ObjectBullet::Kind::Laser) continue;
        // Beams a moment before their first strike.
        b->varLaserPhase = 1;
        b->timeLaser = 0.19f;
    }
    // Every projectile in the air, spread along the throwers' line, and a bullet rain about to drop.
    for (int i = 0; i < ScenePlay::kZBullets; ++i) {
        // Slot 0 starts at (1000, 300) and slot 9 at (550, 480), with types 0, 1 and 2 taking
        // turns.
        const auto at = static_cast<float>(i);
        play.bornZBullet(i % 3, {1000.0f - 50.0f * at, 300.0f + 20.0f * at}, {180.0f, 360.0f}, 20);
    }
    access(play).isRainOn = true;
    access(play).varRainCounter = 0;
    access(play).varRainDrops = 0;
    access(play).timeRain = 0.39f;
}

}  // namespace battletest
