/*
 * Keeps a texture, its source name and the pixel rectangle to draw in step with the node's content
 * size. Either setTexture() resets the rectangle to the whole picture, so a sub-rectangle must be
 * set afterwards.
 */
#include "engine/nodes/Sprite.h"

#include "engine/render/Renderer.h"

namespace eng {

Sprite::Sprite(const std::string& file) { setTexture(file); }

void Sprite::setTexture(const std::string& file) {
    file_ = file;
    texture_ = TextureCache::instance().get(file);
    rect_ = texture_ ? Rect{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}
                     : Rect{};
    setContentSize(rect_.size);
}

// The parameter is empty once moved, so the name and size are read from texture_.
void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    file_ = texture_ ? texture_->file() : std::string();
    rect_ = texture_ ? Rect{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}
                     : Rect{};
    setContentSize(rect_.size);
}

void Sprite::setTextureRect(const Rect& pixels) {
    rect_ = pixels;
    setContentSize(pixels.size);
}

void Sprite::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (!texture_) return;
    const Color3B c = getColor();
    // Adding 0.5 rounds to the nearest step: opacity 0.5 gives 128, and 1.0 gives 255.
    renderer.drawTexture(texture_.get(), rect_, world, {c.r, c.g, c.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)},
                         flipX_);
}

void Sprite::describe(NodeDump& out) const { out.file = file_; }

}  // namespace eng
