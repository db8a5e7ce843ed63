#pragma once

#include <algorithm>
#include <cstdint>

namespace art {

/// An RGBA colour with components in 0..1, as cairo takes them.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;  ///< red, green, blue, alpha

    /// The same colour with another alpha.
    [[nodiscard]] constexpr Rgb alpha(double na) const { return {r, g, b, na}; }
};

/// A colour from 0xRRGGBB.
constexpr Rgb hex(std::uint32_t v, double a = 1.0) {
    return {static_cast<double>((v >> 16) & 0xFF) / 255.0, static_cast<double>((v >> 8) & 0xFF) / 255.0,
            static_cast<double>(v & 0xFF) / 255.0, a};
}

/// Linear blend from a (t = 0) to b (t = 1).
constexpr Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Towards white by t.
constexpr Rgb lighten(const Rgb& c, double t) { return mix(c, Rgb{1, 1, 1, c.a}, t); }

/// Towards black by t.
constexpr Rgb darken(const Rgb& c, double t) { return mix(c, Rgb{0, 0, 0, c.a}, t); }

/// Three shades of one hue: highlight, body and shadow. Buttons, bars and icons are drawn from these.
struct Ramp {
    Rgb light;  ///< top of gradients and highlights
    Rgb base;   ///< main body colour
    Rgb dark;   ///< bottom lip, shadow side
};

/// The game's single palette. Every picture takes its colours from here.
namespace pal {
// Outline and text ink: a near-black blue so outlines read as part of the steel world.
inline constexpr Rgb kInk = hex(0x101a24);
inline constexpr Rgb kWhite = hex(0xffffff);
inline constexpr Rgb kShadow = hex(0x000000, 0.35);

// Dark steel-blue panels.
inline constexpr Ramp kSteel{hex(0x4a7190), hex(0x2c465c), hex(0x1a2b3a)};
inline constexpr Ramp kSteelDeep{hex(0x2b4153), hex(0x1c2c3a), hex(0x111c26)};
// Light cards inside panels, where the game draws its dark teal text (42, 77, 92).
inline constexpr Ramp kCard{hex(0xf2f7fa), hex(0xdbe6ed), hex(0x9db4c3)};
inline constexpr Rgb kTextTeal = hex(0x2a4d5c);

// Accents.
inline constexpr Ramp kOrange{hex(0xffc05a), hex(0xff8c1a), hex(0xb5520a)};
inline constexpr Ramp kGreen{hex(0x9cf25a), hex(0x4cbc24), hex(0x24720f)};
inline constexpr Ramp kBlue{hex(0x7cc8ff), hex(0x2d8ad6), hex(0x17528c)};
inline constexpr Ramp kRed{hex(0xff8a78), hex(0xe23b34), hex(0x8e1a1a)};
inline constexpr Ramp kPurple{hex(0xd59bff), hex(0x9a52e6), hex(0x572095)};
inline constexpr Ramp kGrey{hex(0xb9c2c8), hex(0x7d878e), hex(0x4a5258)};
inline constexpr Ramp kToxic{hex(0xd8ff5a), hex(0x8fd61e), hex(0x47780c)};
inline constexpr Ramp kCyan{hex(0xb4fbff), hex(0x33d6f0), hex(0x117a96)};

// Currencies: money is green credit coins, gold is gold bars, silver is steel nuts.
inline constexpr Ramp kMoney{hex(0xb8ff8a), hex(0x46c83a), hex(0x1d6e22)};
inline constexpr Ramp kGold{hex(0xfff2a0), hex(0xffc421), hex(0xb0740a)};
inline constexpr Ramp kSilver{hex(0xffffff), hex(0xc9d3da), hex(0x6f7d88)};

// Blood and health.
inline constexpr Ramp kBlood{hex(0xff7a6a), hex(0xd8241e), hex(0x7a0c0c)};
inline constexpr Ramp kHealth{hex(0xb6ff7a), hex(0x52d02a), hex(0x237810)};
}  // namespace pal

}  // namespace art
