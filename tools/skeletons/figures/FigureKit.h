#pragma once
// What every figure writer shares: the output folder, the report line of a written figure, a few
// drawing and posing helpers.

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/skeletons/common/AtlasBuilder.h"
#include "tools/skeletons/common/Paint.h"
#include "tools/skeletons/common/SkeletonBuilder.h"

namespace fig {

using skel::AtlasBuilder;
using skel::Curve;
using skel::SkeletonBuilder;
using art::hex;
using art::Ramp;
using art::Rgb;
namespace paint = skel::paint;
namespace pal = art::pal;

/// Frames per second the game runs at; keys sit on whole frames of it.
inline constexpr double kFps = 40.0;

/// Writes a skeleton into the spine folder and answers its report: file, size, skins, animations
/// with durations. Throws std::runtime_error when the file cannot be written.
std::string writeSkeleton(const std::filesystem::path& spineDir, const std::string& file,
                          const SkeletonBuilder& skeleton, const std::string& atlasFile, const std::string& notes);
/// Builds and writes an atlas (page and text) into the spine folder; answers a one-line report.
std::string writeAtlas(const std::filesystem::path& spineDir, AtlasBuilder& atlas, const std::string& atlasFile);

/// Angles (degrees, counter-clockwise) for a two-bone leg hanging straight down whose hip sits
/// `drop` units lower than in the setup pose while the ankle stays put: thigh, shin (relative to
/// the thigh) and foot (relative to the shin, keeping the foot level). Knees bend towards +x.
struct LegAngles {
    double thigh = 0, shin = 0, foot = 0;  ///< degrees
};
LegAngles legForDrop(double thighLength, double shinLength, double drop);

/// Bold caption as the interface draws its words: gradient fill, ink outline, soft drop shadow;
/// (x, y) is the centre of the text's cap height. Shrinks to maxWidth when given.
void caption(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& top,
             const Rgb& bottom, double maxWidth = 0, double outline = -1);

/// A jagged lightning bolt from a to b through `segments` kinks, deterministic from `seed`.
void bolt(cairo_t* cr, paint::Pt a, paint::Pt b, int segments, double jitter, unsigned seed, const Rgb& core,
          const Rgb& halo, double width);

/// A small deterministic pseudo-random generator for scattering details.
class Scatter {
public:
    /// A sequence fixed by its seed.
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    /// Uniform in [0, 1).
    double next();
    /// Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned state_;
};

}  // namespace fig
