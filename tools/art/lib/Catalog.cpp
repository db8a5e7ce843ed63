/*
 * Keeps pictures in a vector in the order they were added, and builds the full list by calling the
 * registration functions one after another.
 */
#include "tools/art/lib/Catalog.h"

#include <stdexcept>

#include "tools/art/folders/Folders.h"

namespace art {

void Catalog::add(std::string name, int width, int height, std::function<void(Canvas&)> draw) {
    // Must run before name is moved into the new entry.
    if (find(name) != nullptr) throw std::logic_error("picture registered twice: " + name);
    pictures_.push_back(Picture{std::move(name), width, height, std::move(draw)});
}

const Picture* Catalog::find(const std::string& name) const {
    for (const Picture& p : pictures_) {
        // Points into the vector, so a later add may invalidate it.
        if (p.name == name) return &p;
    }
    return nullptr;
}

Catalog buildCatalog() {
    Catalog c;
    addRootPictures(c);
    addLoadPictures(c);
    addBattlefieldPictures(c);
    addImgPictures(c);
    addMenuPictures(c);
    addCraftPictures(c);
    addEquipPictures(c);
    addQuestPictures(c);
    addShopPictures(c);
    addWorldPictures(c);
    addEndPictures(c);
    addRatePictures(c);
    addIconPictures(c);
    return c;
}

}  // namespace art
