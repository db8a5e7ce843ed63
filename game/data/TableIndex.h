#pragma once
// Row counts of the game's tables, and the reading of a saved number as a row that exists.
//
// The profile lives in a file that a player can damage or edit. A gun level of 9 or a body
// number of -3 read from it must never reach a table lookup, so every saved number that picks
// a row goes through one of these first. The saved value itself is left alone: the player's
// file is never rewritten just because it was read.

#include <algorithm>

/// Table sizes and clamping of saved numbers to the rows that the tables have.
class TableIndex {
public:
    /// Zombie types 0 to 14.
    static constexpr int kZombieTypes = 15;
    /// Guns 0 to 15.
    static constexpr int kGuns = 16;
    /// Bullet types 0 to 16 (16 is the bullet-rain drop).
    static constexpr int kBulletTypes = 17;
    /// Robot bodies 0 to 4.
    static constexpr int kBodies = 5;
    /// Gun and body levels 0 to 5 (0: not crafted yet).
    static constexpr int kItemLevels = 6;
    /// Skills 0 (shield) and 1 (bullet rain).
    static constexpr int kSkills = 2;
    /// Skill levels 0 to 10.
    static constexpr int kSkillLevels = 11;
    /// Support items 0 to 3.
    static constexpr int kSupportItems = 4;
    /// Player levels 1 to 30.
    static constexpr int kPlayerLevels = 30;
    /// Worlds 0 to 8.
    static constexpr int kWorlds = 9;
    /// Levels 0 to 14 within a world.
    static constexpr int kLevelsPerWorld = 15;
    /// Daily tasks 0 to 3.
    static constexpr int kTasks = 4;

    /// A gun number as a gun row, 0 to 15.
    static constexpr int gun(int v) { return std::clamp(v, 0, kGuns - 1); }
    /// A second-gun choice: -1 (none) or a gun row.
    static constexpr int gunOrNone(int v) { return std::clamp(v, -1, kGuns - 1); }
    /// A body number as a body row, 0 to 4.
    static constexpr int body(int v) { return std::clamp(v, 0, kBodies - 1); }
    /// A gun or body level as a level row, 0 to 5.
    static constexpr int itemLevel(int v) { return std::clamp(v, 0, kItemLevels - 1); }
    /// A skill number, 0 or 1.
    static constexpr int skill(int v) { return std::clamp(v, 0, kSkills - 1); }
    /// A skill level as a level row, 0 to 10.
    static constexpr int skillLevel(int v) { return std::clamp(v, 0, kSkillLevels - 1); }
    /// A support item number, 0 to 3.
    static constexpr int support(int v) { return std::clamp(v, 0, kSupportItems - 1); }
    /// A support item choice: an item row, or -1 (none) for anything outside the table.
    static constexpr int supportOrNone(int v) { return v >= 0 && v < kSupportItems ? v : -1; }
    /// A world number, 0 to 8.
    static constexpr int world(int v) { return std::clamp(v, 0, kWorlds - 1); }
    /// A level number within a world, 0 to 14.
    static constexpr int level(int v) { return std::clamp(v, 0, kLevelsPerWorld - 1); }
    /// A zombie type as a row, 0 to 14.
    static constexpr int zombieType(int v) { return std::clamp(v, 0, kZombieTypes - 1); }
    /// A bullet type as a row, 0 to 16.
    static constexpr int bulletType(int v) { return std::clamp(v, 0, kBulletTypes - 1); }
};
