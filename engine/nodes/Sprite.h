#pragma once
// A picture node.

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {

/// Shows a picture from the picture cache; empty (size 0, draws nothing) when the file cannot
/// be read. Anchored at its centre.
class Sprite : public Node {
public:
    Sprite() = default;
    explicit Sprite(const std::string& file);
    /// Convenience factory.
    static std::unique_ptr<Sprite> create(const std::string& file) { return std::make_unique<Sprite>(file); }

    /// Shows another picture (content size follows).
    void setTexture(const std::string& file);
    void setTexture(TexturePtr texture);
    const TexturePtr& getTexture() const { return texture_; }
    /// The file it was made from ("" when none).
    const std::string& getFile() const { return file_; }
    /// Shows a sub-rectangle of the picture (pixels, top-left origin); content size follows.
    void setTextureRect(const Rect& pixels);
    const Rect& getTextureRect() const { return rect_; }
    void setFlippedX(bool flip) { flipX_ = flip; }
    bool isFlippedX() const { return flipX_; }

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* kindName() const override { return "Sprite"; }
    void describe(NodeDump& out) const override;

private:
    TexturePtr texture_;
    std::string file_;
    Rect rect_;
    bool flipX_ = false;
};

}  // namespace eng
