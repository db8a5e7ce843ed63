// libFuzzer entry for the skeleton readers. The first byte picks what the rest is:
//   0: an atlas;  1: a description read against a small fixed atlas;
//   2: an atlas, a NUL byte, then a description; the result is also posed and drawn in memory.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TextureAtlas.h"

namespace {

constexpr std::string_view kFixedAtlas =
    "page figure.png 64 32\n"
    "region body 0 0 16 32\n"
    "region head 16 0 16 16\n"
    "region arm 32 0 32 8\n";

volatile float g_sink = 0.0f;

// Poses every animation at its edges and middle under every skin, and walks the quads and bounds,
// so that the sampler meets whatever the reader let through.
void exercise(const std::shared_ptr<const eng::SkeletonData>& data) {
    eng::SkeletonPose pose(data);
    const eng::Affine view{1.5f, 0.2f, -0.3f, 0.8f, 640.0f, 384.0f};
    auto consume = [&] {
        pose.forEachQuad(view, [&](const eng::RegionAttachment& a, int slot, const eng::Vec2* c) {
            g_sink = g_sink + c[0].x + c[2].y + a.uv[1].x + pose.slotColor(slot).a;
        });
        eng::Rect box;
        if (pose.bounds(view, box)) g_sink = g_sink + box.size.width;
    };
    for (size_t skin = 0; skin < data->skins.size() && skin < 8; ++skin) {
        pose.setSkin(static_cast<int>(skin));
        consume();
        for (size_t a = 0; a < data->animations.size() && a < 16; ++a) {
            const eng::AnimationData& anim = data->animations[a];
            for (float t : {-1.0f, 0.0f, anim.duration * 0.37f, anim.duration, anim.duration + 5.0f}) {
                pose.apply(anim, t);
                consume();
            }
        }
        pose.setToSetupPose();
    }
    for (const auto& slot : data->slots) {
        (void)data->findAttachmentKey(data->findSlot(slot.name), "head");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const int mode = bytes[0] % 3;
    const std::string_view input(reinterpret_cast<const char*>(bytes + 1), size - 1);
    std::string error;
    eng::TextureAtlas atlas;
    if (mode == 0) {
        if (atlas.parse(input, error)) {
            for (const auto& r : atlas.regions()) {
                if (atlas.findRegion(r.name) < 0) __builtin_trap();
            }
        }
        return 0;
    }
    std::string_view json = input;
    if (mode == 1) {
        if (!atlas.parse(kFixedAtlas, error)) __builtin_trap();
    } else {
        const size_t nul = input.find('\0');
        if (nul == std::string_view::npos) return 0;
        (void)atlas.parse(input.substr(0, nul), error);
        json = input.substr(nul + 1);
    }
    auto data = std::make_shared<eng::SkeletonData>();
    const bool ok = eng::parseSkeletonJson(json, atlas, mode == 2 ? 0.5f : 1.0f, *data, error);
    // A refusal must leave nothing behind.
    if (!ok && (!data->bones.empty() || !data->slots.empty() || data->skins.size() != 1)) __builtin_trap();
    if (ok) exercise(data);
    return 0;
}
