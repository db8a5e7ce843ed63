/*
 * Renders widgets into an off-screen frame and checks the resulting pixels. One graphics context
 * serves the whole suite, and a test is skipped when there is none. A test builds its scene, calls
 * drawFrame() to draw it and load the saved picture back, then reads colours through pixel() and
 * the helpers built on it. The renderer's quad count is kept along with the frame, which shows how
 * much was really submitted.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "tests/engine/nodes/WidgetTestKit.h"

using namespace eng;
using widgets::kFont;

namespace {

// Draws through a real off-screen renderer and reads the frame back.
class WidgetDrawTest : public widgets::WidgetTest {
protected:
    // The pointer is released from its owner because the context has to outlive the single tests;
    // TearDownTestSuite() deletes it.
    static void SetUpTestSuite() { context_ = GraphicsContext::create(true, "widgets", 1280, 768).release(); }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }
    void SetUp() override {
        if (!context_) GTEST_SKIP() << "no off-screen video here";
        WidgetTest::SetUp();
    }
    void TearDown() override {
        if (frame_) SDL_FreeSurface(frame_);
        // TearDown also runs after a skipped SetUp. The base set-up was not run in that case, so
        // its counterpart is left out too.
        if (context_) WidgetTest::TearDown();
    }
    /// Draws the running scene and keeps the frame for pixel().
    void drawFrame() {
        director().draw();
        // Taken right after drawing, so that it belongs to the frame being saved.
        quads_ = context_->renderer().quadCount();
        const std::string shot = dir_ + "/frame.png";
        ASSERT_TRUE(context_->renderer().screenshot(shot));
        SDL_Surface* raw = IMG_Load(shot.c_str());
        ASSERT_NE(raw, nullptr);
        // A test may draw several times; the previous frame is released before its pointer is
        // overwritten.
        if (frame_) SDL_FreeSurface(frame_);
        // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which pixel()
        // relies on when it indexes them.
        frame_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(frame_, nullptr);
        ASSERT_EQ(frame_->w, 1280);
        ASSERT_EQ(frame_->h, 768);
    }
    /// The colour at a design point (y up).
    Color4B pixel(int x, int y) const {
        // The surface stores its top row first, so design y 0 is row 767 and y 767 is row 0. Rows
        // are stepped by pitch because they may be padded. A frame must have been drawn, and the
        // point must lie inside 1280 x 768.
        const auto* row = static_cast<const Uint8*>(frame_->pixels) + (767 - y) * frame_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    /// Pixels in a design rectangle matching a test.
    template <class Pred>
    int count(Rect r, Pred pred) const {
        int n = 0;
        // Edges are cut to whole pixels and the upper ones are excluded, so a rectangle from 10 to
        // 12 covers columns 10 and 11.
        for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
            for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x)
                n += pred(pixel(x, y)) ? 1 : 0;
        }
        return n;
    }
    /// Leftmost lit column in a band of rows, or -1.
    int leftmostLit(Rect band) const {
        for (int x = static_cast<int>(band.minX()); x < static_cast<int>(band.maxX()); ++x) {
            for (int y = static_cast<int>(band.minY()); y < static_cast<int>(band.maxY()); ++y) {
                // Looks at red alone, which is enough for white text on a black frame.
                if (pixel(x, y).r > 128) return x;
            }
        }
        return -1;
    }
    static GraphicsContext* context_;
    SDL_Surface* frame_ = nullptr;
    size_t quads_ = 0;
};

GraphicsContext* WidgetDrawTest::context_ = nullptr;

// Leaves a little tolerance, so nearly black pixels count as black.
bool isBlack(Color4B c) { return c.r < 8 && c.g < 8 && c.b < 8; }

TEST_F(WidgetDrawTest, LabelDrawsItsTextTintedInsideItsBox) {
    auto* l = scene_->add(Label::create("HHHH", kFont, 64));
    l->setPosition(640, 384);
    l->setColor({255, 0, 0});
    drawFrame();
    const Rect box = l->getBoundingBox();
    const int red = count(box, [](Color4B c) { return c.r > 200 && c.g < 40 && c.b < 40; });
    EXPECT_GT(red, static_cast<int>(box.size.width * box.size.height / 10));
    // This strip runs from 20 to 2 points under the box. The gap of 2 keeps pixels right at the
    // edge out of the check.
    EXPECT_EQ(count({box.minX() - 20, box.minY() - 20, box.size.width + 40, 18}, [](Color4B c) { return !isBlack(c); }),
              0);
    EXPECT_EQ(count({box.maxX() + 2, box.minY(), 20, box.size.height}, [](Color4B c) { return !isBlack(c); }), 0);
}

TEST_F(WidgetDrawTest, AlignmentPlacesShortLines) {
    struct Case {
        TextAlign align;
        // The short line is one of eight equal letters wide. Centred it starts at about 3.5 / 8 =
        // 0.44 of the box, and right-aligned at about 7 / 8 = 0.88.
        float from, to;  // where the short line starts, as a share of the box width
    };
    for (const Case c :
         {Case{TextAlign::Left, 0.0f, 0.1f}, Case{TextAlign::Center, 0.3f, 0.5f}, Case{TextAlign::Right, 0.7f, 1.0f}}) {
        scene_->removeAllChildren();
        qmtest::runFrames(1);
        auto* l = scene_->add(Label::create("H\nHHHHHHHH", kFont, 48));
        l->setAlignment(c.align);
        l->setPosition(640, 384);
        drawFrame();
        const Rect box = l->getBoundingBox();
        // Scans the upper half of the box, from 4 points above its middle, so that the long second
        // line cannot be found instead. If nothing is lit, the -1 fails the lower bound.
        const int x = leftmostLit({box.minX(), box.midY() + 4, box.size.width, box.size.height / 2 - 4});
        SCOPED_TRACE(static_cast<int>(c.align));
        EXPECT_GE(static_cast<float>(x), box.minX() + c.from * box.size.width);
        EXPECT_LE(static_cast<float>(x), box.minX() + c.to * box.size.width);
    }
}

TEST_F(WidgetDrawTest, OutlineIsDrawnUnderTheFill) {
    // The blue background sets the black outline apart from an empty frame, which would be black
    // as well.
    scene_->add(std::make_unique<ColorLayer>(Color4B{0, 0, 255, 255}));
    auto* l = scene_->add(Label::create("OOO", kFont, 64));
    l->setOutline({0, 0, 0}, 3);
    l->setPosition(640, 384);
    drawFrame();
    const Rect box = l->getBoundingBox();
    EXPECT_GT(count(box, [](Color4B c) { return isBlack(c); }), 100) << "the dark edge";
    EXPECT_GT(count(box, [](Color4B c) { return c.r > 240 && c.g > 240 && c.b > 240; }), 100) << "the white fill";
}

TEST_F(WidgetDrawTest, ProgressBarDrawsOnlyItsShare) {
    auto* bar = scene_->add(ProgressBar::create(picture("g.png", 200, 40, {0, 255, 0, 255}), FillFrom::Right));
    bar->setPosition(640, 600);  // (540, 580) - (740, 620)
    // A quarter of 200 is 50 points, so the fill covers x 690 to 740. The points at 700 and 735
    // lie in it, 680 and 545 do not.
    bar->setPercentage(25);
    auto* up = scene_->add(ProgressBar::create(picture("b.png", 40, 200, {0, 0, 255, 255}), FillFrom::Bottom));
    up->setPosition(200, 300);  // (180, 200) - (220, 400)
    // Half of 200 points from the bottom fills y 200 to 300, which the points at 290 and 310
    // bracket.
    up->setPercentage(50);
    drawFrame();
    EXPECT_EQ(pixel(700, 600).g, 255);
    EXPECT_EQ(pixel(735, 585).g, 255);
    EXPECT_TRUE(isBlack(pixel(680, 600)));
    EXPECT_TRUE(isBlack(pixel(545, 600)));
    EXPECT_EQ(pixel(200, 210).b, 255);
    EXPECT_EQ(pixel(200, 290).b, 255);
    EXPECT_TRUE(isBlack(pixel(200, 310)));
    EXPECT_TRUE(isBlack(pixel(200, 390)));
}

TEST_F(WidgetDrawTest, ButtonShowsThePictureOfItsState) {
    picture("n.png", 60, 60, {255, 0, 0, 255});
    picture("p.png", 60, 60, {0, 255, 0, 255});
    picture("d.png", 60, 60, {0, 0, 255, 255});
    auto* full = scene_->add(Button::create("n.png", "p.png", "d.png"));
    full->setPosition(200, 200);
    auto* plain = scene_->add(Button::create("n.png"));
    plain->setPosition(400, 200);
    // Both buttons are centred at y 200, so x is enough to choose one. Alpha is set to 255 so that
    // the comparison rests on the colour alone.
    auto colourAt = [this](int x) {
        const Color4B c = pixel(x, 200);
        return Color4B{c.r, c.g, c.b, 255};
    };
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    drawFrame();
    EXPECT_EQ(colourAt(200), red);
    director().touchBegan(0, {200, 200});
    // A second touch id holds both buttons down at once, so one frame shows both pressed states.
    director().touchBegan(1, {400, 200});
    drawFrame();
    EXPECT_EQ(colourAt(200), green);
    EXPECT_EQ(colourAt(400), red) << "no pressed picture: the normal one";
    director().touchEnded(0, {200, 200});
    director().touchEnded(1, {400, 200});
    full->setEnabled(false);
    plain->setEnabled(false);
    drawFrame();
    EXPECT_EQ(colourAt(200), blue);
    EXPECT_EQ(colourAt(400), red);
}

TEST_F(WidgetDrawTest, ScrollViewClipsAndSkipsRowsOutOfView) {
    const std::string row = picture("row.png", 200, 50, {0, 0, 255, 255});
    auto* list = scene_->add(ScrollView::create({200, 100}, {200, 400}));
    list->setPosition(100, 100);
    for (int i = 0; i < 8; ++i) {
        auto* s = list->getInner()->add(Sprite::create(row));
        s->setPosition(100, 25.0f + 50.0f * static_cast<float>(i));
    }
    // The view now shows inner y 280 to 380, while row i spans 50 * i to 50 * i + 50.
    list->setInnerPosition({0, -280});  // rows 5, 6, 7 meet the view; row 7 reaches up to y 220
    drawFrame();
    // Five of the eight rows lie outside the view and must not be submitted at all; clipping alone
    // would leave the count at 8.
    EXPECT_EQ(quads_, 3u);
    EXPECT_EQ(pixel(200, 195).b, 255);
    EXPECT_EQ(pixel(200, 105).b, 255);
    EXPECT_TRUE(isBlack(pixel(200, 205))) << "clipped above the view";
    EXPECT_TRUE(isBlack(pixel(200, 95))) << "and below it";
    list->scrollToBottom();
    drawFrame();
    // The view shows inner y 0 to 100. Row 2 begins exactly at 100, and touching the edge does not
    // count as meeting the view.
    EXPECT_EQ(quads_, 2u);
}

}  // namespace
