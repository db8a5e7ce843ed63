#pragma once
// Body parts that the zombie types are assembled from, each drawn in its bone's space (y down, the
// bone's origin at (0, 0), limbs hanging along +y), with their options.

#include <cairo.h>

#include <optional>

#include "tools/skeletons/zombies/Look.h"

namespace zsk {

/// Cloth over part of a limb or torso.
struct Cloth {
    Ramp ramp;           ///< colour
    double cover = 0.5;  ///< share covered from the top (limbs) or down to this share of the torso
    bool ragged = true;  ///< torn edge
};

/// A limb bone of length `len` tapering from r0 to r1, optionally in cloth at the top.
struct LimbArt {
    double len = 24, r0 = 5.5, r1 = 4.5;  ///< size
    Ramp skin = zc::kGreyBlue;            ///< bare skin
    std::optional<Cloth> cloth{};         ///< sleeve or trouser leg
    bool claw = false;                    ///< ends in a clawed hand
    double clawSize = 1;                  ///< scale of the hand
    bool wound = false;                   ///< a gash
    bool bone = false;                    ///< bone showing through
    double bulge = 0;                     ///< extra muscle mid-limb
};
void drawLimb(cairo_t* cr, const LimbArt& a);

/// A foot at the ankle (0, 0), toes towards -x, sole at y = ankle.
struct FootArt {
    double ankle = 5, length = 17, height = 7;  ///< size
    Ramp ramp = zc::kLeather;                   ///< shoe or skin
    bool bare = false;                          ///< toes instead of a shoe
    bool boot = false;                          ///< tall boot cuff
};
void drawFoot(cairo_t* cr, const FootArt& a);

/// A torso from the hip (0, 0) up to the neck (0, -len).
struct TorsoArt {
    double len = 40, waist = 24, chest = 28;  ///< size
    double belly = 0;                         ///< forward bulge at the belly
    double hunch = 3;                         ///< back bulge
    Ramp skin = zc::kGreyBlue;                ///< bare skin
    std::optional<Cloth> shirt{};             ///< cloth down to shirt->cover of the length from the top
    bool ribs = false;                        ///< ribs show through a hole
    bool stitches = false;                    ///< a stitched scar
    bool spots = true;                        ///< rot patches
    double vest = 0;                          ///< >0: a strap/vest band of that width (gear)
    Ramp vestRamp = zc::kLeather;             ///< its colour
    double robe = 0;                          ///< >0: a robe from the chest down to this far below the hip
    Ramp robeRamp = zc::kRobe;                ///< its colour
    double armour = 0;                        ///< >0: a chest plate covering this share of the length
    Ramp armourRamp = zc::kSteel;             ///< its colour
};
void drawTorso(cairo_t* cr, const TorsoArt& a);

/// The hip piece at (0, 0): trousers or a loincloth.
struct PelvisArt {
    double width = 24, height = 16;  ///< size
    Ramp ramp = zc::kPants;          ///< colour
    bool belt = true;                ///< belt line
};
void drawPelvis(cairo_t* cr, const PelvisArt& a);

/// A head above the neck pivot (0, 0), facing -x.
struct HeadArt {
    double r = 12;                 ///< cranium radius
    double jaw = 0.6;              ///< mouth opening 0..1
    double jawW = 11;              ///< mouth width
    Ramp skin = zc::kGreyBlue;     ///< skin
    Rgb eyes = zc::kEyeYellow;     ///< eye glow
    double eyeR = 3;               ///< eye size
    bool twoEyes = false;          ///< a second eye further back
    bool oneEyeShut = false;       ///< the far eye is a stitched slit
    int hair = 2;                  ///< 0 bald, 1 tufts, 2 messy, 3 mohawk
    Ramp hairRamp = zc::kHair;     ///< hair colour
    bool ear = true;               ///< an ear at the back
    bool brain = false;            ///< exposed brain patch
    bool stitches = false;         ///< a stitched scar
    double squash = 1;             ///< vertical stretch of the head
    double brow = 0;               ///< heavy brow ridge size
    std::optional<Ramp> hood{};    ///< a pointed hood of this colour
    std::optional<Ramp> helmet{};  ///< a riot helmet of this colour, visor up
    bool skull = false;            ///< wears a skull mask over the face
};
void drawHead(cairo_t* cr, const HeadArt& a);

}  // namespace zsk
