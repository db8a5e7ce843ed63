/*
 * Turns keyframed animation data into one figure's bone transforms, slot attachments and colours,
 * and works out the area they cover. apply() starts from the setup values, lays the timelines over
 * them and then walks the bones once to carry local transforms into the figure's space. Slots hold
 * only attachment keys; a key is resolved through the skin each time it is asked for, so changing
 * the skin needs no new posing.
 */
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>

namespace eng {

namespace {

// Index of the key that starts the segment holding `time`: the last key at or before it (0 before
// the first key).
template <class Key>
size_t segmentStart(const std::vector<Key>& keys, float time) {
    // Needs keys sorted by time. With keys at 0, 1 and 2, time 1 finds the key at 2 and steps back
    // to index 1; of several keys at the same time the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// How far `time` is into the segment from key i to key i + 1, 0..1; 0 when there is no next key,
// the time is before the first key or the segment is stepped.
template <class Key>
float segmentAlpha(const std::vector<Key>& keys, size_t i, float time) {
    if (i + 1 >= keys.size() || keys[i].curve == Curve::Stepped || time <= keys[i].time) return 0.0f;
    // With i from segmentStart() the next key is strictly later than `time`, so the span is above
    // zero even when two keys share a time.
    const float span = keys[i + 1].time - keys[i].time;
    return std::clamp((time - keys[i].time) / span, 0.0f, 1.0f);
}

// A difference of angles folded into [-180, 180): the short way round.
float shortAngle(float delta) { return delta - 360.0f * std::floor((delta + 180.0f) / 360.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

Affine boneLocal(const BoneTransform& t) {
    const float r = degToRad(t.rotation);
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs * t.scaleX, sn * t.scaleX, -sn * t.scaleY, cs * t.scaleY, t.x, t.y};
}

}  // namespace

SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : emptySkeletonData()) {
    // The setup loops run over the sizes of these vectors, so they must be sized before
    // setToSetupPose().
    local_.resize(data_->bones.size());
    world_.resize(data_->bones.size());
    attachment_.resize(data_->slots.size());
    color_.resize(data_->slots.size());
    setToSetupPose();
}

void SkeletonPose::setToSetupPose() {
    setSlotsToSetupPose();
    setBonesToSetupPose();
}

void SkeletonPose::setBonesToSetupPose() {
    for (size_t i = 0; i < local_.size(); ++i) local_[i] = data_->bones[i].setup;
    updateWorldTransforms();
}

void SkeletonPose::setSlotsToSetupPose() {
    for (size_t i = 0; i < attachment_.size(); ++i) {
        attachment_[i] = data_->slots[i].setupAttachment;
        color_[i] = data_->slots[i].setupColor;
    }
}

void SkeletonPose::setSkin(int skin) {
    if (skin >= 0 && skin < static_cast<int>(data_->skins.size())) skin_ = skin;
}

void SkeletonPose::apply(const AnimationData& animation, float time) {
    // Starting from setup keeps bones without a timeline from holding on to an earlier animation's
    // values. The world transforms wait until the timelines are in, so they are computed only
    // once.
    for (size_t i = 0; i < local_.size(); ++i) local_[i] = data_->bones[i].setup;
    setSlotsToSetupPose();

    for (const BoneTimeline& tl : animation.bones) {
        const size_t i = segmentStart(tl.keys, time);
        const float t = segmentAlpha(tl.keys, i, time);
        // Each timeline must hold at least one key. At the last key k1 is k0 itself, which holds
        // the final value.
        const BoneKey& k0 = tl.keys[i];
        const BoneKey& k1 = tl.keys[std::min(i + 1, tl.keys.size() - 1)];
        const BoneTransform& setup = data_->bones[tl.bone].setup;
        BoneTransform& b = local_[tl.bone];
        switch (tl.property) {
            case BoneProperty::Rotate:
                // Turns the short way: from 170 to -170 the difference of -340 folds to 20, so
                // half way adds 10 and gives 180, not 0.
                b.rotation = setup.rotation + k0.a + shortAngle(k1.a - k0.a) * t;
                break;
            case BoneProperty::Translate:
                b.x = setup.x + lerp(k0.a, k1.a, t);
                b.y = setup.y + lerp(k0.b, k1.b, t);
                break;
            case BoneProperty::Scale:
                // Scale keys multiply the setup value where the other properties add to it: setup
                // 2 with keys 1 and 1.5 gives 2.5 half way.
                b.scaleX = setup.scaleX * lerp(k0.a, k1.a, t);
                b.scaleY = setup.scaleY * lerp(k0.b, k1.b, t);
                break;
        }
    }
    for (const AttachmentTimeline& tl : animation.attachments) {
        // Attachments switch at their key and are never blended; before the first key the first
        // one already shows.
        attachment_[tl.slot] = tl.keys[segmentStart(tl.keys, time)].key;
    }
    for (const ColorTimeline& tl : animation.colors) {
        const size_t i = segmentStart(tl.keys, time);
        const float t = segmentAlpha(tl.keys, i, time);
        const Rgba& c0 = tl.keys[i].color;
        const Rgba& c1 = tl.keys[std::min(i + 1, tl.keys.size() - 1)].color;
        // Colour keys replace the setup colour instead of tinting it.
        color_[tl.slot] = {lerp(c0.r, c1.r, t), lerp(c0.g, c1.g, t), lerp(c0.b, c1.b, t), lerp(c0.a, c1.a, t)};
    }
    updateWorldTransforms();
}

void SkeletonPose::updateWorldTransforms() {
    const auto& bones = data_->bones;
    for (size_t i = 0; i < local_.size(); ++i) {
        const Affine local = boneLocal(local_[i]);
        // Parents come first, so theirs is already up to date.
        world_[i] = bones[i].parent >= 0 ? world_[bones[i].parent] * local : local;
    }
}

const RegionAttachment* SkeletonPose::slotAttachment(int slot) const {
    const int key = attachment_[slot];
    const auto& skins = data_->skins;
    if (key < 0 || skins.empty()) return nullptr;
    // Sizes are checked so that hand-built data cannot read out of range.
    auto lookup = [&](int skin) {
        const auto& byKey = skins[skin].byKey;
        return key < static_cast<int>(byKey.size()) ? byKey[key] : -1;
    };
    int index = lookup(skin_);
    // A key the chosen skin lacks is taken from skin 0, so a skin need only list what differs from
    // it.
    if (index < 0 && skin_ != 0) index = lookup(0);
    return index < 0 || index >= static_cast<int>(data_->attachments.size()) ? nullptr : &data_->attachments[index];
}

bool SkeletonPose::bounds(const Affine& toWorld, Rect& out) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    forEachQuad(toWorld, [&](const RegionAttachment&, int, const Vec2* c) {
        for (int i = 0; i < 4; ++i) {
            // The first corner seeds the rectangle; starting from zeros would stretch it to the
            // origin, so a quad spanning 100 to 150 would come out as 0 to 150.
            if (!any) {
                x0 = x1 = c[i].x;
                y0 = y1 = c[i].y;
                any = true;
            }
            x0 = std::min(x0, c[i].x);
            x1 = std::max(x1, c[i].x);
            y0 = std::min(y0, c[i].y);
            y1 = std::max(y1, c[i].y);
        }
    });
    out = any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    return any;
}

}  // namespace eng
