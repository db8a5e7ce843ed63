#pragma once

namespace art {

class Catalog;

// One registration function per content folder; each adds that folder's pictures to the catalog.

void addRootPictures(Catalog& c);         ///< "i.png", "blood.png"
void addLoadPictures(Catalog& c);         ///< "load/"
void addBattlefieldPictures(Catalog& c);  ///< "img/bg_%d0.jpg" and "img/bg%d1.png", the eight battlefields
void addImgPictures(Catalog& c);          ///< the rest of "img/": battle display and pause panel
void addMenuPictures(Catalog& c);         ///< "menu/": the hub
void addCraftPictures(Catalog& c);        ///< "craft/": craft screen, gun and body icons
void addEquipPictures(Catalog& c);        ///< "equip/": equipment screen, support item icons
void addQuestPictures(Catalog& c);        ///< "quest/": daily tasks
void addShopPictures(Catalog& c);         ///< "shop/": shop panel and packs
void addWorldPictures(Catalog& c);        ///< "world/": world map and level tiles
void addEndPictures(Catalog& c);          ///< "end/": victory panel
void addRatePictures(Catalog& c);         ///< "rate/": rate prompt
void addIconPictures(Catalog& c);         ///< "icon/": the program icon, one picture a size

/// Pixel sizes of the program icon (QM_ICON_SIZES in the root CMakeLists.txt installs the same).
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

}  // namespace art
