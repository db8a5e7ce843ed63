#pragma once
// A picture shown by percentage.

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {

/// Where the filled part starts.
enum class FillFrom { Left, Right, Bottom, Top };

/// Shows the part of a picture given by a percentage (0..100), filling from one end.
class ProgressBar : public Node {
public:
    explicit ProgressBar(const std::string& file, FillFrom from = FillFrom::Left);
    static std::unique_ptr<ProgressBar> create(const std::string& file, FillFrom from = FillFrom::Left) {
        return std::make_unique<ProgressBar>(file, from);
    }
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    void setFillFrom(FillFrom from) { from_ = from; }
    FillFrom getFillFrom() const { return from_; }
    const std::string& getFile() const { return file_; }
    /// The part of the picture shown now, in pixels (top-left origin); empty without a picture.
    Rect shownPixels() const;
    /// Where that part lies in the bar's own space (points, y up).
    Rect shownArea() const;

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* kindName() const override { return "ProgressBar"; }
    void describe(NodeDump& out) const override;

private:
    TexturePtr texture_;
    std::string file_;
    FillFrom from_;
    float percent_ = 0.0f;
};

}  // namespace eng
