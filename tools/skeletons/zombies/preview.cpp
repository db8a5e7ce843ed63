// qm_skel_zombies_preview: poses figures with the game's own skeleton runtime and renderer and writes
// a review sheet: one row per item, one column per time, with the ground line and the zombie's hit box.
//
//   qm_skel_zombies_preview CONTENT_DIR OUT.png [--scale S] [--cell W H] [--window W H]
//                           FILE:ANIMATION:T1,T2,... ...
//
// FILE is a skeleton under spine/ (its atlas is the zombies' unless it is the healing effect); times are
// seconds into the animation, played once. Not run by the build.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tools/skeletons/zombies/Zombies.h"

namespace {

struct Item {
    std::string file, animation;
    std::vector<float> times;
};

void rect(eng::Renderer& r, float x, float y, float w, float h, eng::Color4B c) {
    const eng::Vertex q[4] = {
        {{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x + w, y + h}, c, {1, 1}}, {{x, y + h}, c, {0, 1}}};
    r.drawQuad(nullptr, q);
}

void frame(eng::Renderer& r, float x, float y, float w, float h, eng::Color4B c) {
    rect(r, x, y, w, 1, c);
    rect(r, x, y + h - 1, w, 1, c);
    rect(r, x, y, 1, h, c);
    rect(r, x + w - 1, y, 1, h, c);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR OUT.png [--scale S] [--cell W H] [--window W H] ITEM...\n",
                     argv[0]);
        return 2;
    }
    const std::string content = argv[1], out = argv[2];
    float scale = 1, cellW = 200, cellH = 170;
    bool flow = false;
    int winW = 1280, winH = 768;
    std::vector<Item> items;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            scale = std::strtof(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--cell") == 0 && i + 2 < argc) {
            cellW = std::strtof(argv[++i], nullptr);
            cellH = std::strtof(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--flow") == 0) {
            flow = true;
        } else if (std::strcmp(argv[i], "--window") == 0 && i + 2 < argc) {
            winW = std::atoi(argv[++i]);
            winH = std::atoi(argv[++i]);
        } else {
            std::string s = argv[i];
            Item it;
            const size_t a = s.find(':'), b = s.find(':', a + 1);
            if (a == std::string::npos || b == std::string::npos) {
                std::fprintf(stderr, "bad item %s\n", argv[i]);
                return 2;
            }
            it.file = s.substr(0, a);
            it.animation = s.substr(a + 1, b - a - 1);
            std::stringstream ts(s.substr(b + 1));
            std::string t;
            while (std::getline(ts, t, ',')) it.times.push_back(std::strtof(t.c_str(), nullptr));
            items.push_back(it);
        }
    }
    eng::setContentSearchPaths({content});
    auto gfx = eng::GraphicsContext::create(true, "preview", winW, winH);
    if (!gfx) return 1;
    eng::Renderer& r = gfx->renderer();
    r.beginFrame({96, 112, 122, 255});
    std::vector<std::unique_ptr<eng::SkeletonNode>> nodes;
    // With --flow every time of every item takes the next cell, left to right, wrapping.
    const int perRow = std::max(1, static_cast<int>(1280.0f / cellW));
    int cell = 0;
    for (size_t item = 0; item < items.size(); ++item) {
        const Item& it = items[item];
        const bool heal = it.file.rfind("effect_heal", 0) == 0;
        const std::string atlas = heal ? "spine/effect_heal_zombie.atlas" : "spine/group_zombie.atlas";
        auto data = eng::loadSkeleton("spine/" + it.file, atlas, 1.0f);
        const zsk::ZombieRow* zr = nullptr;
        for (const auto& z : zsk::zombieRows())
            if (it.file == z.file) zr = &z;
        const float lift = zr ? static_cast<float>(zr->startY - 188.0) * scale * 0.25f : 0.0f;
        for (size_t c = 0; c < it.times.size(); ++c, ++cell) {
            const size_t row = flow ? static_cast<size_t>(cell / perRow) : item;
            const size_t col = flow ? static_cast<size_t>(cell % perRow) : c;
            // The ground of the row; flyers keep their height above it in proportion.
            const float top = 768.0f - cellH * static_cast<float>(row + 1);
            const float ground = top + 22.0f;
            const float cx = cellW * (static_cast<float>(col) + 0.55f);
            rect(r, cellW * static_cast<float>(col) + 2, top + 2, cellW - 4, cellH - 4, {120, 136, 146, 255});
            rect(r, cellW * static_cast<float>(col) + 2, top + 2, cellW - 4, ground - top - 2, {86, 74, 62, 255});
            auto node = eng::SkeletonNode::create(data);
            node->setPosition(cx, ground + lift);
            node->setScale(scale);
            node->setAnimation(0, it.animation, false);
            node->update(it.times[c]);
            node->draw(r, node->nodeToParentTransform(), 1.0f);
            if (zr) {
                frame(r, cx - static_cast<float>(zr->dx) * scale, ground + lift + static_cast<float>(zr->dy) * scale,
                      static_cast<float>(zr->w) * scale, static_cast<float>(zr->h) * scale, {255, 60, 60, 200});
            }
            rect(r, cx - 1, ground + lift - 1, 3, 3, {255, 255, 0, 255});
            nodes.push_back(std::move(node));
        }
    }
    r.flush();
    const bool ok = r.screenshot(out);
    return ok ? 0 : 1;
}
