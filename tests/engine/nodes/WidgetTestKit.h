#pragma once
// Shared set-up for the widget tests: a running scene, a temp content folder with plain pictures,
// and touches fed through the director.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestEnv.h"

namespace eng {
// Readable failure messages for the engine's value types.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x " << r.size.height << ")";
}
}  // namespace eng

namespace widgets {

/// An installed TrueType face, named by absolute path (absolute paths pass the search path).
inline constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// Writes a w x h PNG of one colour into dir; answers its file name.
std::string writePng(const std::string& dir, const std::string& name, int w, int h, eng::Color4B colour);

/// How many times operator new ran during fn.
using qmtest::allocationsDuring;

/// A fresh engine with an empty running scene and a temp folder as the only content root.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A picture of that size in the content folder (solid white unless told).
    std::string picture(const std::string& name, int w, int h, eng::Color4B colour = {255, 255, 255, 255});
    /// A touch from `from` to `to` in `steps` moves, then released there.
    void drag(int id, eng::Vec2 from, eng::Vec2 to, int steps = 4);
    void tap(int id, eng::Vec2 at);

    eng::Director& director() { return eng::Director::instance(); }

    std::string dir_;
    eng::Scene* scene_ = nullptr;
};

}  // namespace widgets
