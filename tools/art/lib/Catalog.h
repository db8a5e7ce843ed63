#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/lib/Canvas.h"

namespace art {

/// One content picture: its path under the content root, its size in pixels and how to draw it.
struct Picture {
    std::string name;                   ///< e.g. "menu/battle.png"; ".jpg" names are written as JPEG
    int width = 0;                      ///< pixels
    int height = 0;                     ///< pixels
    std::function<void(Canvas&)> draw;  ///< paints the picture on a transparent canvas of that size
};

/// The list of every flat picture the game shows, in registration order.
class Catalog {
public:
    /// Registers a picture; names must be unique.
    void add(std::string name, int width, int height, std::function<void(Canvas&)> draw);
    /// All pictures in registration order.
    [[nodiscard]] const std::vector<Picture>& pictures() const { return pictures_; }
    /// The picture with that name, or nullptr.
    [[nodiscard]] const Picture* find(const std::string& name) const;

private:
    std::vector<Picture> pictures_;
};

/// The full catalog of the game's pictures, one registration function per content folder.
Catalog buildCatalog();

}  // namespace art
