#pragma once
// TrueType text.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

/// One or more lines of text in a TrueType font. The text is rendered into a texture once per
/// change (at draw time); its content size follows the text. The node colour is the text colour.
class Label : public Node {
public:
    Label(std::string_view text, std::string fontFile, float fontSize, bool bold = false);
    static std::unique_ptr<Label> create(std::string_view text, std::string fontFile, float fontSize,
                                         bool bold = false) {
        return std::make_unique<Label>(text, std::move(fontFile), fontSize, bold);
    }

    /// Changes the text (cheap when unchanged; keeps capacity, so no allocation for short texts).
    void setString(std::string_view text);
    /// Scales the label to 1, or less when its text is wider than `width` points, so that it fits.
    void fitToWidth(float width);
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
    TextAlign getAlignment() const { return align_; }
    float getMaxLineWidth() const { return maxLineWidth_; }
    int getOutlineWidth() const { return outlineWidth_; }
    /// Number of laid-out lines (after breaks and wrapping); 0 for an empty text or an unreadable font.
    size_t lineCount() const { return lines_.size(); }
    /// The text of laid-out line i (copies; for tests and tools).
    std::string lineText(size_t i) const;
    /// True when the font file could be opened.
    bool hasFont() const { return font_ != nullptr; }

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* kindName() const override { return "Label"; }
    void describe(NodeDump& out) const override;

private:
    /// One laid-out line: a byte range of text_ and its width in points.
    struct Line {
        size_t begin;
        size_t end;
        float width;
    };
    void loadFont();
    void measure();
    float measureRange(size_t begin, size_t end);
    void wrapLine(size_t begin, size_t end);
    void render();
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
    TexturePtr outlineTexture_;
    void* font_ = nullptr;         // TTF_Font*, shared through the font cache
    void* outlineFont_ = nullptr;  // the same face with the outline set, when outlined
    float lineHeight_ = 0.0f;
    float lineSkip_ = 0.0f;
    std::vector<Line> lines_;
    std::string scratch_;  // a null-terminated copy of one line for measuring
};

}  // namespace eng
