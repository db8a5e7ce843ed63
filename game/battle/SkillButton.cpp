/*
 * Draws one skill button from pictures that the layer owns and this class only points to. build
 * must come first; until then the null face_ makes showCooling, showActive and update return at
 * once. The two show methods switch between cooling and active, sharing shownSeconds_ and
 * isActive_, and showCooling may start a flash that update then plays through flashTime_. All
 * three light the ring through lightRing.
 */
#include "game/battle/SkillButton.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Node.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/data/ScreenLook.h"
#include "game/shell/ControlAudio.h"

namespace {

constexpr int kZCover = 30;
constexpr int kZRing = 31;
constexpr int kZCount = 32;
constexpr eng::Color3B kNotReadyGrey{120, 120, 120};
constexpr eng::Color3B kCountOutline{16, 26, 36};
constexpr float kFlashGrowth = 0.18f;
constexpr float kPi = 3.14159265f;

}  // namespace

void SkillButton::build(eng::Node& layer, eng::Vec2 at, const char* face, eng::FillFrom coverFrom,
                        eng::Color3B ring) {
    auto picture = eng::Sprite::create(face);
    picture->setPosition(at);
    face_ = layer.add(std::move(picture), 21);

    auto bar = eng::ProgressBar::create("img/isb.png", coverFrom);
    bar->setPercentage(0.0f);
    bar->setPosition(at);
    cover_ = layer.add(std::move(bar), kZCover);

    // Parts stand 30 degrees apart: part 0 is not turned and part 3 is turned by 90.
    for (int i = 0; i < kRingParts; ++i) {
        auto part = eng::Sprite::create("img/skill_ring.png");
        part->setPosition(at);
        part->setRotation(360.0f * static_cast<float>(i) / kRingParts);
        part->setColor(ring);
        part->setVisible(false);
        ring_[i] = layer.add(std::move(part), kZRing);
    }
    litParts_ = 0;

    auto count = eng::Label::create("", screenlook::kFont, 46.0f, true);
    count->setOutline(kCountOutline, 3);
    count->setPosition(at);
    count->setVisible(false);
    count_ = layer.add(std::move(count), kZCount);
}

bool SkillButton::contains(eng::Vec2 point) const {
    return cover_ != nullptr && cover_->getBoundingBox().containsPoint(point);
}

bool SkillButton::looksNotReady() const { return face_ != nullptr && face_->getColor() == kNotReadyGrey; }

void SkillButton::showCooling(int secondsLeft) {
    if (face_ == nullptr) return;
    // Taken before the state below is overwritten. The first call finds shownSeconds_ at -1, so a
    // skill that is ready from the start does not flash.
    const bool wasWaiting = shownSeconds_ > 0 || isActive_;
    if (isActive_) {
        isActive_ = false;
        lightRing(0, 255);
    }
    if (secondsLeft == shownSeconds_) return;
    shownSeconds_ = secondsLeft;
    if (secondsLeft > 0) {
        char text[12];
        std::snprintf(text, sizeof text, "%d", secondsLeft);
        count_->setString(text);
        count_->setVisible(true);
        face_->setColor(kNotReadyGrey);
        return;
    }
    count_->setVisible(false);
    face_->setColor(eng::colors::kWhite);
    if (wasWaiting) {
        // Ready again: a short pulse of the face and the whole ring, and a sparkle.
        flashTime_ = 0.0f;
        ControlAudio::runSoundSkillReady();
    }
}

void SkillButton::showActive(float shareLeft) {
    if (face_ == nullptr) return;
    isActive_ = true;
    shownSeconds_ = 0;
    count_->setVisible(false);
    face_->setColor(eng::colors::kWhite);
    // Rounding up keeps one part lit while any time is left: 0.5 lights 6 parts, 0.51 lights 7,
    // and only 0 lights none.
    const float share = shareLeft < 0.0f ? 0.0f : (shareLeft > 1.0f ? 1.0f : shareLeft);
    lightRing(static_cast<int>(std::ceil(share * kRingParts)), 255);
}

void SkillButton::update(float dt) {
    if (flashTime_ < 0.0f || face_ == nullptr) return;
    flashTime_ += dt;
    // A skill that becomes active cuts the flash short; its ring is then left as showActive lit
    // it.
    if (flashTime_ >= kFlashTime || isActive_) {
        flashTime_ = -1.0f;
        face_->setScale(1.0f);
        if (!isActive_) lightRing(0, 255);
        return;
    }
    // The sine is 0 at both ends and 1 in the middle, so the face peaks at 1.18 after 0.2 s and
    // returns to its size while the ring fades out.
    const float t = flashTime_ / kFlashTime;
    face_->setScale(1.0f + kFlashGrowth * std::sin(kPi * t));
    lightRing(kRingParts, static_cast<uint8_t>(255.0f * (1.0f - t)));
}

void SkillButton::lightRing(int parts, uint8_t opacity) {
    for (int i = 0; i < kRingParts; ++i) {
        // The ring empties anticlockwise, back towards twelve o'clock.
        ring_[i]->setVisible(i < parts);
        // Hidden parts get the opacity too, so none keeps a faded value from an earlier flash.
        ring_[i]->setOpacity(opacity);
    }
    litParts_ = parts;
}
