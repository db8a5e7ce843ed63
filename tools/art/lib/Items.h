#pragma once

#include <cairo.h>

#include "tools/art/lib/Shapes.h"

namespace art::item {

/// Gun icon for gun 0..15, fitted into the box: gun 0 the starter pistol, then assault, rifle, thunder, missile and
/// laser in three tiers (guns 1-5, 6-10, 11-15) with rising detail, metal and glow.
void gun(cairo_t* cr, const Rect& box, int index);

/// Robot body icon for body 0..4 (Barry, Scrapper, Mortis, Dreadnaut, Reaper), fitted into the box.
void body(cairo_t* cr, const Rect& box, int index);

/// Support item icon for item 0..3 (Nemesis, Dreadnaut, Leviathan, Recyclopse): a drone with its emblem.
void support(cairo_t* cr, const Rect& box, int index);

/// Zombie projectile: a toxic green glob.
void toxicGlob(cairo_t* cr, double cx, double cy, double s);

/// Zombie projectile: a burning boulder.
void fireBoulder(cairo_t* cr, double cx, double cy, double s);

/// A money reward: two coin stacks behind one big credit coin, fitted into the box.
void coins(cairo_t* cr, const Rect& box);

/// Which currency a pile shows.
enum class Currency { kMoney, kGold, kSilver };

/// A pile of the currency that grows with the tier 0..3 (shop packs), fitted into the box.
void currencyPile(cairo_t* cr, const Rect& box, Currency currency, int tier);

}  // namespace art::item
