#pragma once

#include <cairo.h>

namespace art::icon {

// Every symbol fits an s x s box centred on (cx, cy) and shares the sticker look: ramp fill, ink outline, gloss.
// The signatures match IconFn so any of them can sit on a button.

void money(cairo_t* cr, double cx, double cy, double s);       ///< green credit coin with a dollar sign
void gold(cairo_t* cr, double cx, double cy, double s);        ///< stacked gold bars
void silver(cairo_t* cr, double cx, double cy, double s);      ///< steel hex nut
void crate(cairo_t* cr, double cx, double cy, double s);       ///< supply crate with straps and a star
void heart(cairo_t* cr, double cx, double cy, double s);       ///< red heart
void crosshair(cairo_t* cr, double cx, double cy, double s);   ///< attack: red target sight
void bolt(cairo_t* cr, double cx, double cy, double s);        ///< speed: yellow lightning bolt
void shield(cairo_t* cr, double cx, double cy, double s);      ///< cyan energy shield
void bombRain(cairo_t* cr, double cx, double cy, double s);    ///< three bombs falling
void skull(cairo_t* cr, double cx, double cy, double s);       ///< boss skull
void padlock(cairo_t* cr, double cx, double cy, double s);     ///< locked
void check(cairo_t* cr, double cx, double cy, double s);       ///< green tick
void gear(cairo_t* cr, double cx, double cy, double s);        ///< settings cog
void video(cairo_t* cr, double cx, double cy, double s);       ///< advertisement: film frame with a play mark
void arrowLeft(cairo_t* cr, double cx, double cy, double s);   ///< back
void arrowUp(cairo_t* cr, double cx, double cy, double s);     ///< upgrade
void replay(cairo_t* cr, double cx, double cy, double s);      ///< circular arrow
void home(cairo_t* cr, double cx, double cy, double s);        ///< house
void levels(cairo_t* cr, double cx, double cy, double s);      ///< map pin over a trail
void star(cairo_t* cr, double cx, double cy, double s);        ///< gold star
void cross(cairo_t* cr, double cx, double cy, double s);       ///< white X
void plus(cairo_t* cr, double cx, double cy, double s);        ///< white plus
void zombieHead(cairo_t* cr, double cx, double cy, double s);  ///< green zombie face
void exp(cairo_t* cr, double cx, double cy, double s);         ///< purple experience badge "XP"
void music(cairo_t* cr, double cx, double cy, double s);       ///< musical note
void tools(cairo_t* cr, double cx, double cy, double s);       ///< crossed wrench and hammer
void robotHead(cairo_t* cr, double cx, double cy, double s);   ///< robot head with visor
void clipboard(cairo_t* cr, double cx, double cy, double s);   ///< task list
void cart(cairo_t* cr, double cx, double cy, double s);        ///< shopping cart
void swords(cairo_t* cr, double cx, double cy, double s);      ///< crossed blades
void power(cairo_t* cr, double cx, double cy, double s);       ///< quit: power symbol
void gamepad(cairo_t* cr, double cx, double cy, double s);     ///< more games
void pause(cairo_t* cr, double cx, double cy, double s);       ///< two bars

}  // namespace art::icon
