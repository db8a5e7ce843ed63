#pragma once
// Every figure this generator makes, and the game's numbers that the figures are fitted to.

#include <memory>
#include <string>
#include <vector>

#include "tools/skeletons/zombies/Figure.h"

namespace zsk {

/// What a zombie figure is drawn against: its type's row of the game's zombie tables.
struct ZombieRow {
    int type;             ///< zombie type 0..14
    const char* file;     ///< skeleton file under spine/
    double speed;         ///< walking speed, units per second
    double interval;      ///< seconds between attack events
    double startY;        ///< height the zombie walks at
    double dx, dy, w, h;  ///< hit box: origin (x - dx, y + dy), size w x h
};

/// The 15 rows, by type.
const std::vector<ZombieRow>& zombieRows();

/// A zombie figure builder: one per type.
using ZombieBuilder = std::unique_ptr<Figure> (*)(RegionBook& book, const ZombieRow& row);

std::unique_ptr<Figure> buildWalker(RegionBook& book, const ZombieRow& row);    // type 0
std::unique_ptr<Figure> buildPhantom(RegionBook& book, const ZombieRow& row);   // type 1
std::unique_ptr<Figure> buildBomber(RegionBook& book, const ZombieRow& row);    // type 2
std::unique_ptr<Figure> buildBloater(RegionBook& book, const ZombieRow& row);   // type 3
std::unique_ptr<Figure> buildBrute(RegionBook& book, const ZombieRow& row);     // type 4
std::unique_ptr<Figure> buildFlyer(RegionBook& book, const ZombieRow& row);     // type 5
std::unique_ptr<Figure> buildScreamer(RegionBook& book, const ZombieRow& row);  // type 6
std::unique_ptr<Figure> buildButcher(RegionBook& book, const ZombieRow& row);   // type 7
std::unique_ptr<Figure> buildRiot(RegionBook& book, const ZombieRow& row);      // type 8
std::unique_ptr<Figure> buildHealer(RegionBook& book, const ZombieRow& row);    // type 9
std::unique_ptr<Figure> buildStalker(RegionBook& book, const ZombieRow& row);   // type 10
std::unique_ptr<Figure> buildCrawler(RegionBook& book, const ZombieRow& row);   // type 11
std::unique_ptr<Figure> buildBeetle(RegionBook& book, const ZombieRow& row);    // type 12
std::unique_ptr<Figure> buildRider(RegionBook& book, const ZombieRow& row);     // type 13
std::unique_ptr<Figure> buildHulk(RegionBook& book, const ZombieRow& row);      // type 14

/// The projectiles' bursts ("zombie_06_bomb", "zombie_14_bomb", "zombie_15_bomb") on the zombie atlas.
std::unique_ptr<Figure> buildBombs(RegionBook& book);
/// The healing effect ("heal_zombie"), on its own atlas.
std::unique_ptr<Figure> buildHealEffect(RegionBook& book);

}  // namespace zsk
