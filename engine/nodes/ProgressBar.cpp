/*
 * Draws the filled part of a picture as a cropped rectangle, so the picture is revealed rather
 * than stretched. shownArea turns the percentage and the fill side into a rectangle in the bar's
 * space, shownPixels flips it into picture rows, and draw combines the two.
 */
#include "engine/nodes/ProgressBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/Renderer.h"

namespace eng {

ProgressBar::ProgressBar(const std::string& file, FillFrom from)
    : texture_(TextureCache::instance().get(file)), file_(file), from_(from) {
    if (texture_) setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void ProgressBar::setPercentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

Rect ProgressBar::shownArea() const {
    const Size s = getContentSize();
    const float f = percent_ / 100.0f;
    switch (from_) {
        case FillFrom::Left:
            return {0, 0, s.width * f, s.height};
        case FillFrom::Right:
            // At 25 percent of a 200 point wide bar this gives x = 150 and width 50, the
            // right-hand quarter.
            return {s.width * (1.0f - f), 0, s.width * f, s.height};
        case FillFrom::Bottom:
            return {0, 0, s.width, s.height * f};
        case FillFrom::Top:
            return {0, s.height * (1.0f - f), s.width, s.height * f};
    }
    return {};
}

Rect ProgressBar::shownPixels() const {
    if (!texture_) return {};
    // The picture's rows run top-down while the bar's space runs bottom-up.
    const Rect a = shownArea();
    // For a height of 100 filled 30 percent from the bottom, maxY is 30, so the source starts at
    // row 70.
    return {a.minX(), getContentSize().height - a.maxY(), a.size.width, a.size.height};
}

void ProgressBar::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (!texture_ || percent_ <= 0.0f) return;
    const Rect area = shownArea();
    Affine at;
    at.tx = area.minX();
    at.ty = area.minY();
    const Color3B c = getColor();
    // Adding 0.5 rounds to the nearest alpha: opacity 0.5 gives 128, not 127.
    renderer.drawTexture(texture_.get(), shownPixels(), world * at,
                         {c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f)});
}

void ProgressBar::describe(NodeDump& out) const {
    out.file = file_;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g%%", static_cast<double>(percent_));
    out.extra = buf;
}

}  // namespace eng
