/*
 * Keeps one constant table of the figures' numbers, from which builders take size, speed and
 * attack interval. It is built on the first call and shared by reference afterwards, so callers
 * see the same rows for the rest of the run.
 */
#include "tools/skeletons/zombies/Zombies.h"

namespace zsk {

// Each row's position equals its type number, so keep the order when adding one. The file number
// does not follow from the type: type 11 uses zombie_12, but type 12 uses zombie_14.
const std::vector<ZombieRow>& zombieRows() {
    // Speed, attack interval, walking height and hit box of each type, as the battle uses them.
    static const std::vector<ZombieRow> rows = {
        {0, "zombie_01.json", 100, 0.5, 188, 20, 0, 40, 120},    {1, "zombie_02.json", 100, 0.5, 188, 20, 0, 40, 120},
        {2, "zombie_03.json", 120, 0.5, 188, 20, 0, 40, 120},    {3, "zombie_04.json", 100, 0.5, 188, 50, 0, 100, 140},
        {4, "zombie_05.json", 120, 0.5, 188, 50, 0, 100, 140},   {5, "zombie_06.json", 100, 1.0, 420, 20, 20, 40, 120},
        {6, "zombie_07.json", 120, 0.6, 188, 20, 0, 40, 140},    {7, "zombie_08.json", 100, 0.6, 188, 50, 0, 100, 140},
        {8, "zombie_09.json", 120, 0.6, 188, 50, 0, 100, 140},   {9, "zombie_10.json", 100, 4.0, 188, 20, 0, 40, 120},
        {10, "zombie_11.json", 80, 0.6, 188, 30, 0, 60, 140},    {11, "zombie_12.json", 80, 0.6, 188, 70, 0, 140, 80},
        {12, "zombie_14.json", 120, 1.0, 392, 40, 60, 80, 80},   {13, "zombie_15.json", 80, 1.8, 188, 150, 0, 280, 200},
        {14, "zombie_16.json", 100, 2.6, 188, 150, 0, 280, 200},
    };
    return rows;
}

}  // namespace zsk
