#pragma once
// TrueType text.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

/// One or more lines of text in a TrueType font. The text is rendered into a texture once per
/// change (at draw time); its content size follows the text. The node colour is the text colour.
class Label : public Node {
public:
    Label(std::string_view text, std::string fontFile, float fontSize, bool bold = false);
    static std::unique_ptr<Label> create(std::string_view text, std::string fontFile, float fontSize, bool bold = false) {
        return std::make_unique<Label>(text, std::move(fontFile), fontSize, bold);
    }

    /// Changes the text (cheap when unchanged; keeps capacity, so no allocation for short texts).
    void setString(std::string_view text);
    const std::string& getString() const { return text_; }
    void setBold(bool bold);
    bool isBold() const { return bold_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    /// Wraps lines wider than this many points (0: no wrapping).
    void setMaxLineWidth(float width);
    void setAlignment(TextAlign align);
    /// A dark outline of the given width in points (0: none), for text over busy pictures.
    void setOutline(Color3B colour, int width);

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* kindName() const override { return "Label"; }
    void describe(NodeDump& out) const override;

private:
    void measure();
    std::string text_;
    std::string fontFile_;
    float fontSize_;
    bool bold_;
    float maxLineWidth_ = 0.0f;
    TextAlign align_ = TextAlign::Left;
    Color3B outlineColour_{0, 0, 0};
    int outlineWidth_ = 0;
    bool textureDirty_ = true;
    TexturePtr texture_;
};

}  // namespace eng
