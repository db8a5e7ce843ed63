/*
 * Builds a skeleton figure in memory and puts it in the cache under the row numbers as text, so
 * that battle code can look up figures without reading content files. It also starts a scene for
 * the actors to be added to. The cache rows share a single immutable figure.
 */
#include "tests/game/battle/ActorTestKit.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/data/ControlData.h"

namespace battletest {

std::shared_ptr<const eng::SkeletonData> makeStandInFigure() {
    auto d = std::make_shared<eng::SkeletonData>();
    d->jsonFile = "stand-in";
    const struct {
        const char* name;
        float duration;
    } animations[] = {
        {"move", 1.0f},         {"attack", 0.5f},       {"die", 1.0f},          {"disappear", 0.4f},
        {"appear", 0.4f},       {"idle", 1.0f},         {"shoot", 0.1f},        {"shoot_laser", 1.0f},
        {"danger", 2.0f},       {"heal_zombie", 0.5f},  {"gun_01_shoot", 0.1f}, {"gun_02_shoot", 0.1f},
        {"gun_03_shoot", 0.1f}, {"gun_04_shoot", 0.1f},
    };
    for (const auto& a : animations) {
        eng::AnimationData anim;
        anim.name = a.name;
        anim.duration = a.duration;
        d->animations.push_back(std::move(anim));
    }
    d->skins.push_back({"default", {}});
    // Pads to two digits by hand: 9 gives "gun_09" and 10 gives "gun_10", up to "gun_15".
    for (int g = 0; g < 16; ++g) d->skins.push_back({(g < 10 ? "gun_0" : "gun_") + std::to_string(g), {}});
    for (int b = 1; b <= 5; ++b) d->skins.push_back({"character_0" + std::to_string(b), {}});
    // Must come after the last animation and skin is added, since the indexes are built from those
    // lists.
    d->buildIndexes();
    return d;
}

void fillSkeletonCache() {
    const auto figure = makeStandInFigure();
    for (int r = 0; r < ControlData::kSpineRowsFilled; ++r) ControlData::skeleRendererCache[std::to_string(r)] = figure;
}

eng::Layer* runBattleLayer() {
    auto scene = std::make_unique<eng::Scene>();
    // The scene owns the layer and the director takes the scene, so the returned pointer is
    // borrowed.
    eng::Layer* layer = scene->add(std::make_unique<eng::Layer>());
    eng::Director::instance().runWithScene(std::move(scene));
    return layer;
}

}  // namespace battletest
