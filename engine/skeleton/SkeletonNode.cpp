#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Warning.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

const std::string kNoName;

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

}  // namespace

SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data) : pose_(std::move(data)) { scheduleUpdate(); }

std::unique_ptr<SkeletonNode> SkeletonNode::create(std::shared_ptr<const SkeletonData> data) {
    return std::make_unique<SkeletonNode>(std::move(data));
}

void SkeletonNode::warnMissing(std::string_view what, std::string_view name) const {
    const SkeletonData& d = data();
    // A file that failed to load has said so already.
    if (d.broken) return;
    // Built on the stack: asking again for a missing name, frame after frame, must not allocate.
    char key[160];
    const int n = std::snprintf(key, sizeof key, "%.*s:%.*s", static_cast<int>(what.size()), what.data(),
                                static_cast<int>(name.size()), name.data());
    const size_t used = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof key - 1);
    if (!d.noteMissingName(std::string_view(key, used))) return;
    warn(d.jsonFile, "skeleton has no " + std::string(what) + " '" + std::string(name) + "'");
}

bool SkeletonNode::setSkin(std::string_view name) {
    const int skin = data().findSkin(name);
    if (skin < 0) {
        warnMissing("skin", name);
        return false;
    }
    pose_.setSkin(skin);
    return true;
}

const std::string& SkeletonNode::currentSkin() const { return data().skins[pose_.skin()].name; }

void SkeletonNode::settlePose() const {
    if (!isPoseStale_) return;
    isPoseStale_ = false;
    if (animation_ >= 0) pose_.apply(data().animations[animation_], time_);
}

// Each change to the pose itself lands on the pose as it stands now, so a stale one is settled first.
void SkeletonNode::setToSetupPose() {
    settlePose();
    pose_.setToSetupPose();
}

void SkeletonNode::setBonesToSetupPose() {
    settlePose();
    pose_.setBonesToSetupPose();
}

void SkeletonNode::setSlotsToSetupPose() {
    settlePose();
    pose_.setSlotsToSetupPose();
}

bool SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
    if (track != 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", track);
        warnMissing("track", number);
        return false;
    }
    const int anim = data().findAnimation(name);
    if (anim < 0) {
        warnMissing("animation", name);
        return false;
    }
    animation_ = anim;
    time_ = 0.0f;
    loop_ = loop;
    wrapped_ = false;
    isPoseStale_ = true;
    return true;
}

void SkeletonNode::clearAnimation() {
    // The pose stays as the animation last showed it.
    settlePose();
    animation_ = -1;
    time_ = 0.0f;
    loop_ = false;
    wrapped_ = false;
}

void SkeletonNode::update(float dt) {
    if (animation_ < 0) return;
    const AnimationData& anim = data().animations[animation_];
    const float step = dt * timeScale_;
    if (std::isfinite(step) && step > 0.0f) time_ += step;
    if (loop_) {
        if (time_ >= anim.duration) {
            wrapped_ = true;
            time_ = anim.duration > 0.0f ? std::fmod(time_, anim.duration) : 0.0f;
        }
    } else {
        time_ = std::min(time_, anim.duration);
    }
    // Only the clock moves here; the bones are posed when the figure is drawn or measured, so
    // figures nobody looks at (hidden ones, or every one in a run that draws nothing) cost little.
    isPoseStale_ = true;
}

const std::string& SkeletonNode::currentAnimation() const {
    return animation_ < 0 ? kNoName : data().animations[animation_].name;
}

bool SkeletonNode::isAnimationComplete() const {
    if (animation_ < 0) return true;
    return loop_ ? wrapped_ : time_ >= data().animations[animation_].duration;
}

float SkeletonNode::animationDuration(std::string_view name) const {
    const int anim = data().findAnimation(name);
    if (anim < 0) {
        warnMissing("animation", name);
        return 0.0f;
    }
    return data().animations[anim].duration;
}

void SkeletonNode::setTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.0f) timeScale_ = scale;
}

bool SkeletonNode::hasAnimation(std::string_view name) const { return data().findAnimation(name) >= 0; }

bool SkeletonNode::hasSkin(std::string_view name) const { return data().findSkin(name) >= 0; }

Rect SkeletonNode::getBoundingBox() const {
    settlePose();
    Rect r;
    if (!pose_.bounds(nodeToParentTransform(), r)) r = Rect(getPositionX(), getPositionY(), 0.0f, 0.0f);
    return r;
}

void SkeletonNode::draw(Renderer& renderer, const Affine& world, float opacity) {
    settlePose();
    const SkeletonData& d = data();
    if (d.empty() || opacity <= 0.0f) return;
    const Color3B tint = getColor();
    const float tr = static_cast<float>(tint.r) / 255.0f;
    const float tg = static_cast<float>(tint.g) / 255.0f;
    const float tb = static_cast<float>(tint.b) / 255.0f;
    const bool trim = renderer.fillSaving();
    const float pixelArea = renderer.pixelsPerSquarePoint();
    pose_.forEachQuad(world, [&](const RegionAttachment& att, int slot, const Vec2* corners) {
        if (att.page >= static_cast<int>(d.pageTextures.size())) return;
        // A page that could not be read draws nothing rather than solid rectangles.
        const Texture* texture = d.pageTextures[att.page].get();
        if (!texture) return;
        if (static_cast<size_t>(att.page) < d.pageHalves.size() && d.pageHalves[att.page]) {
            // Page pixels over output pixels, by area: a part shown at about half size reads the
            // half copy, with the same texture coordinates.
            const float texels =
                regionPixels(att, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
            if (texels >= quadArea(corners) * pixelArea * kHalfDetailAt * kHalfDetailAt) texture = texture->half_.get();
        }
        const Rgba& c = pose_.slotColor(slot);
        const float alpha = c.a * opacity;
        if (alpha <= 0.0f) return;
        const Color4B colour{toByte(c.r * tr), toByte(c.g * tg), toByte(c.b * tb), toByte(alpha)};
        // A colour of no opacity blends to nothing.
        if (colour.a == 0) return;
        if (!trim || att.pieces < 0) {
            const Vertex quad[4] = {{corners[0], colour, att.uv[0]},
                                    {corners[1], colour, att.uv[1]},
                                    {corners[2], colour, att.uv[2]},
                                    {corners[3], colour, att.uv[3]}};
            renderer.drawQuad(texture, quad);
            return;
        }
        // Only the pieces of what can show; the quad is a parallelogram, so fractions of its
        // sides place their corners.
        const Vec2 o = corners[0];
        const Vec2 ex{corners[1].x - o.x, corners[1].y - o.y};
        const Vec2 ey{corners[3].x - o.x, corners[3].y - o.y};
        size_t first = static_cast<size_t>(att.firstCorner);
        for (int k = 0; k < att.pieces; ++k) {
            const int n = d.pieceCorners[static_cast<size_t>(att.firstPiece + k)];
            Vertex fan[RegionAttachment::kMaxOutline];
            for (int i = 0; i < n; ++i) {
                const Vec2 f = d.shapeCorners[first];
                fan[i] = {{o.x + ex.x * f.x + ey.x * f.y, o.y + ex.y * f.x + ey.y * f.y}, colour, d.shapeUvs[first]};
                ++first;
            }
            // A fan of quads from the first corner (the last one a triangle when the count is odd).
            for (int i = 1; i + 1 < n; i += 2) {
                const Vertex quad[4] = {fan[0], fan[i], fan[i + 1], fan[std::min(i + 2, n - 1)]};
                renderer.drawQuad(texture, quad);
            }
        }
    });
}

void SkeletonNode::describe(NodeDump& out) const {
    out.file = data().jsonFile;
    out.extra = currentAnimation();
}

}  // namespace eng
