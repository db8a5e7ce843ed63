#pragma once
// Number and colour formatting shared by the writers, so every file comes out byte-identical.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace skel {

/// The JSON type the writers build: keys keep the order in which they were set.
using Json = nlohmann::ordered_json;

/// A length, angle or time rounded to three decimals; whole values are written as integers.
Json number(double v);

/// An RGBA colour with 8-bit channels, written as "rrggbbaa".
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;  ///< channels

    /// From 0xRRGGBBAA.
    static constexpr Rgba8 hex(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    }
    /// White with the given alpha in 0..1.
    static Rgba8 white(double alpha);
    /// Lower-case "rrggbbaa".
    std::string text() const;
    /// Exact comparison.
    bool operator==(const Rgba8&) const = default;
};

}  // namespace skel
