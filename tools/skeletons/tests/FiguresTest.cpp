// The figures as the game uses them: every file reads, every skin and animation the game plays is
// there, and the robot's pieces meet where gameplay puts them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <string>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TextureAtlas.h"
#include "tools/skeletons/figures/Figures.h"
#include "tools/skeletons/figures/Manifest.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Writes every figure once into a scratch folder shared by the tests.
class Figures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("qm_skel_figures_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        for (auto* write : {fig::writeCharacter, fig::writeGun, fig::writeBase, fig::writeBullet, fig::writeExplosion,
                            fig::writeShoot, fig::writeShield, fig::writeSupport, fig::writeEffectUi,
                            fig::writeUiStartEnd, fig::writeTutorialHand, fig::writeAura})
            write(dir_);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static std::shared_ptr<eng::SkeletonData> load(const std::string& json, const std::string& atlasFile) {
        eng::TextureAtlas atlas;
        std::string error;
        EXPECT_TRUE(atlas.parse(readText(dir_ / atlasFile), error)) << atlasFile << ": " << error;
        auto d = std::make_shared<eng::SkeletonData>();
        EXPECT_TRUE(eng::parseSkeletonJson(readText(dir_ / json), atlas, 1.0f, *d, error)) << json << ": " << error;
        EXPECT_EQ(d->missingRegions, 0) << json << ": " << d->firstMissingRegion;
        d->buildIndexes();
        return d;
    }
    // Bounds of the quads whose region name contains `part`, in the setup pose of `skin`.
    static eng::Rect partBounds(const std::shared_ptr<eng::SkeletonData>& d, const std::string& skin,
                                const std::string& part) {
        eng::SkeletonPose pose(d);
        pose.setSkin(d->findSkin(skin));
        pose.setToSetupPose();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        pose.forEachQuad(eng::Affine{}, [&](const eng::RegionAttachment& a, int, const eng::Vec2* c) {
            if (a.region.find(part) == std::string::npos) return;
            for (int i = 0; i < 4; ++i) {
                x0 = std::min(x0, c[i].x), y0 = std::min(y0, c[i].y);
                x1 = std::max(x1, c[i].x), y1 = std::max(y1, c[i].y);
            }
        });
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static fs::path dir_;
};

fs::path Figures::dir_;

TEST_F(Figures, EverySkinAndAnimationTheGamePlaysIsThere) {
    std::vector<std::string> jobs;
    for (const auto& e : fig::manifest()) jobs.push_back(e.job);
    const auto problems = fig::checkManifest(dir_, jobs);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    for (const auto& e : fig::manifest()) {
        const auto d = load(e.json, e.atlas);
        for (const std::string& a : e.animations) EXPECT_GE(d->findAnimation(a), 0) << e.json << " " << a;
        for (const std::string& s : e.skins) EXPECT_GE(d->findSkin(s), 0) << e.json << " " << s;
    }
}

TEST_F(Figures, RobotFeetStandOnTheBaseAndTheGunSitsOnItsSwivel) {
    const auto body = load("character.json", "character.atlas");
    const auto base = load("base.json", "base.atlas");
    for (int k = 1; k <= 5; ++k) {
        const std::string skin = "character_0" + std::to_string(k);
        const eng::Rect feet = partBounds(body, skin, "_foot");
        // Body at (180, 336), base at (180, 192): the soles reach y = -144 within the outline.
        EXPECT_NEAR(feet.minY(), fig::kFeetY, 1.0) << skin;
        const eng::Rect mount = partBounds(body, skin, "_mount");
        EXPECT_NEAR(mount.midX(), 0.0, 1.0) << skin;
        EXPECT_LT(mount.minY(), fig::kPivotY);
        EXPECT_GT(mount.maxY(), fig::kPivotY);
    }
    const eng::Rect deck = partBounds(base, "default", "deck");
    // The deck's top face is seen from just above: its lip runs a few units either side of the line
    // the feet meet, so the feet stand on it, not in front of it.
    EXPECT_GT(deck.maxY(), 2.0);
    EXPECT_LT(deck.maxY(), 8.0);
}

TEST_F(Figures, EveryGunBarrelEndsAtTheMuzzleOnTheAimLine) {
    const auto gun = load("gun.json", "gun.atlas");
    for (int g = 0; g < 16; ++g) {
        const std::string skin = std::string("gun_") + (g < 10 ? "0" : "") + std::to_string(g);
        const eng::Rect barrel = partBounds(gun, skin, "_barrel");
        const eng::Rect body = partBounds(gun, skin, "_body");
        // The barrel region spans x 36..84 and y -18..18 around the aim line; what is drawn inside it
        // ends at the muzzle, 80 units out, with nothing drawn past 84.
        EXPECT_NEAR(barrel.midY(), 0.0, 0.01) << skin;
        EXPECT_LE(barrel.maxX(), fig::kMuzzle + 4.01) << skin;
        EXPECT_LE(body.maxX(), 92.01) << skin;
        EXPECT_GE(body.minX(), -32.01) << skin;
    }
}

TEST_F(Figures, PlayedOnceEffectsEndWithNothingShown) {
    struct Case {
        const char* json;
        const char* atlas;
        std::vector<std::string> animations;
    };
    const Case cases[] = {
        {"effect_explosion.json", "effect_explosion.atlas",
         {"gun_01_explosion", "gun_02_explosion", "gun_03_explosion", "gun_04_explosion", "gun_05_explosion",
          "nuclear_explosion"}},
        {"effect_shoot.json", "effect_shoot.atlas", {"gun_01_shoot", "gun_02_shoot", "gun_03_shoot", "gun_04_shoot"}},
        {"shield.json", "shield.atlas", {"disappear"}},
        {"ui_start_game.json", "group_ui_start_end.atlas", {"danger"}},
    };
    for (const Case& c : cases) {
        const auto d = load(c.json, c.atlas);
        eng::SkeletonPose pose(d);
        for (const std::string& name : c.animations) {
            const eng::AnimationData& a = d->animations[d->findAnimation(name)];
            EXPECT_GE(a.duration, 0.09f) << name;
            EXPECT_LE(a.duration, 3.0f) << name;
            pose.setToSetupPose();
            pose.apply(a, a.duration);
            int shown = 0;
            pose.forEachQuad(eng::Affine{}, [&](const eng::RegionAttachment&, int slot, const eng::Vec2*) {
                if (pose.slotColor(slot).a > 0.01f) ++shown;
            });
            EXPECT_EQ(shown, 0) << c.json << " " << name;
        }
    }
}

}  // namespace
