// A seeded battle played by a fixed sequence of touches ends in the same state on every run and
// every machine (builds use -ffp-contract=off).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ios>

#include "engine/core/Director.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/ScenePlayTestAccess.h"

namespace {

using battletest::BattleTest;

constexpr const char* kScript =
    "L 1 0 3 L 3 3 2 L 5 5 2 L 7 9 1 L 9 2 2 L 11 1 2 L 13 12 1 L 15 6 2 L 18 0 4 L 21 10 1 L 24 4 2";

/// The end state of the battle below, as this code plays it.
constexpr uint64_t kStoredHash = 0x5330f69e3772f4f2ull;

class Fnv {
public:
    void add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xffu;
            hash_ *= 1099511628211ull;
        }
    }
    void add(float f) { add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
    void add(int v) { add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void add(bool b) { add(static_cast<uint64_t>(b)); }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

class ScenePlayDeterminismTest : public BattleTest {
protected:
    // Plays 40 s of a battle with the assault gun and the missile gun and answers the hash of its end.
    uint64_t playScriptedBattle() {
        eng::seedRandom(20240611);
        eng::Services::store().setInt("zt", 1);
        eng::Services::store().setInt("zy", 4);
        ControlData::setGunLevel(1, 5);
        ControlData::setGunLevel(4, 5);
        start(kScript);
        if (!play) return 0;
        auto& director = eng::Director::instance();
        const eng::Vec2 gunSwitch =
            access(play).imgGun1 ? access(play).imgGun1->getPosition() : eng::Vec2{100.0f, 632.0f};
        for (int f = 0; f < battletest::framesFor(40.0f); ++f) {
            // Short taps sweeping along the zombies' line, and now and then a drag.
            const float sweep = static_cast<float>((f * 7) % 800);
            if (f % 6 == 0) director.touchBegan(1, {450.0f + sweep, 240.0f + 0.1f * sweep});
            if (f % 6 == 2) director.touchMoved(1, {470.0f + sweep, 230.0f});
            if (f % 6 == 3) director.touchEnded(1, {480.0f + sweep, 250.0f});
            if (f % 400 == 200) {
                director.touchBegan(2, gunSwitch);
                director.touchEnded(2, gunSwitch);
            }
            director.tick(battletest::kFrame);
        }
        Fnv h;
        for (const ObjectZombie* z : access(play).arrZombie) {
            h.add(z->isExits());
            h.add(z->type);
            h.add(z->state);
            h.add(z->getLocationX());
            h.add(z->getLocationY());
            h.add(z->getBlood());
        }
        for (const ObjectBullet* b : access(play).arrBullet) {
            h.add(b->isActive);
            h.add(b->getPosBullet().x);
            h.add(b->getPosBullet().y);
        }
        h.add(ControlData::varMoneyGame);
        h.add(ControlData::varExpGame);
        h.add(access(play).varMoneyBattle);
        h.add(access(play).varExpBattle);
        h.add(access(play).robot->getBlood());
        h.add(access(play).robot->varGun);
        h.add(access(play).varScriptIndex);
        h.add(access(play).varScriptSecond);
        h.add(access(play).isGameOver);
        h.add(access(play).isDefeat);
        return h.value();
    }
};

TEST_F(ScenePlayDeterminismTest, ASeededScriptedBattleEndsInTheStoredState) {
    const uint64_t first = playScriptedBattle();
    ASSERT_NE(play, nullptr);
    // Something happened: kills were paid and the robot was hit.
    EXPECT_GT(access(play).varExpBattle, 0);
    EXPECT_LT(access(play).robot->getBlood(), access(play).robot->getBloodMax());
    TearDown();
    SetUp();
    EXPECT_EQ(playScriptedBattle(), first);
    // A change here means the battle now plays differently: if that is meant, store the new value.
    EXPECT_EQ(first, kStoredHash) << std::hex << "hash 0x" << first;
}

}  // namespace
