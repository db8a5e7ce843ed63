// The whole drawing path, off-screen: pictures, colour layers, text, clipping, y-up placement.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/services/FileUtils.h"
#include "tests/support/TestEnv.h"

namespace {

SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

void writePicture(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        dir_ = qmtest::makeTempDir();
        ctx_ = eng::GraphicsContext::create(true, "test", 1280, 768);
        ASSERT_TRUE(ctx_) << "no off-screen renderer";
        writePicture(dir_ + "/red.png", 100, 50, 255, 0, 0);
        eng::setContentSearchPaths({dir_});
    }
    void TearDown() override {
        eng::Director::instance().reset();
        ctx_.reset();
        std::filesystem::remove_all(dir_);
    }
    SDL_Surface* shoot() {
        eng::Director::instance().draw();
        const std::string shot = dir_ + "/shot.png";
        EXPECT_TRUE(ctx_->renderer().screenshot(shot));
        SDL_Surface* s = IMG_Load(shot.c_str());
        EXPECT_NE(s, nullptr);
        return s;
    }
    std::string dir_;
    std::unique_ptr<eng::GraphicsContext> ctx_;
};

TEST_F(HeadlessRenderTest, DemoSceneShowsPicturesColourAndText) {
    auto scene = std::make_unique<eng::Scene>();
    scene->addChild(std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 90, 255}), -1);
    auto sprite = eng::Sprite::create("red.png");
    sprite->setPosition(200, 100);  // y up: 100 points from the bottom
    sprite->setScale(2.0f);
    scene->addChild(std::move(sprite));
    auto tinted = eng::Sprite::create("red.png");
    tinted->setPosition(1000, 600);
    tinted->setColor({0, 255, 255});  // red times cyan is black
    scene->addChild(std::move(tinted));
    auto label = eng::Label::create("QUELLMARK", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 64, true);
    label->setPosition(640, 384);
    label->setColor({255, 255, 0});
    scene->addChild(std::move(label));
    eng::Director::instance().runWithScene(std::move(scene));

    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 1280);
    ASSERT_EQ(s->h, 768);
    const SDL_Color bg = pixelAt(s, 20, 20);
    EXPECT_EQ(bg.b, 90);
    const SDL_Color red = pixelAt(s, 200, 768 - 100);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 10);
    // Scaled 2: 200 x 100 points, so 95 points left of centre is still red, 105 is not.
    EXPECT_GT(pixelAt(s, 200 - 95, 768 - 100).r, 240);
    EXPECT_LT(pixelAt(s, 200 - 105, 768 - 100).r, 10);
    const SDL_Color dark = pixelAt(s, 1000, 768 - 600);
    EXPECT_LT(dark.r + dark.g + dark.b, 10);
    // Some yellow text pixels around the centre.
    int yellow = 0;
    for (int x = 440; x < 840; ++x) {
        const SDL_Color c = pixelAt(s, x, 384);
        yellow += c.r > 200 && c.g > 200 && c.b < 80;
    }
    EXPECT_GT(yellow, 20);
    SDL_FreeSurface(s);
}

TEST_F(HeadlessRenderTest, ClipRestrictsDrawing) {
    struct Clipped : eng::Node {
        void draw(eng::Renderer& r, const eng::Affine&, float) override {
            r.pushClip({0, 0, 640, 768});
            const eng::Color4B w{255, 255, 255, 255};
            const eng::Vertex v[4] = {{{0, 0}, w, {}}, {{1280, 0}, w, {}}, {{1280, 768}, w, {}}, {{0, 768}, w, {}}};
            r.drawQuad(nullptr, v);
            r.popClip();
        }
    };
    auto scene = std::make_unique<eng::Scene>();
    scene->addChild(std::make_unique<Clipped>());
    eng::Director::instance().runWithScene(std::move(scene));
    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pixelAt(s, 100, 300).r, 255);
    EXPECT_EQ(pixelAt(s, 1000, 300).r, 0);
    SDL_FreeSurface(s);
}

// The area a frame covers, in screens, counts only what can show; what cannot is not sent at all.
TEST_F(HeadlessRenderTest, CoverageCountsVisibleAreaAndDropsWhatCannotShow) {
    const struct {
        const char* what;
        eng::Rect quad;
        uint8_t alpha;
        bool clipLeftHalf;
        double opaque, blended;
        size_t quads;
    } cases[] = {
        {"whole screen", {0, 0, 1280, 768}, 255, false, 1.0, 0.0, 1},
        {"translucent quarter", {0, 0, 640, 384}, 128, false, 0.0, 0.25, 1},
        {"half off the left edge", {-640, 0, 1280, 768}, 255, false, 0.5, 0.0, 1},
        {"clipped to the left half", {0, 0, 1280, 768}, 255, true, 0.5, 0.0, 1},
        {"wholly off screen", {1300, 0, 100, 100}, 255, false, 0.0, 0.0, 0},
        {"wholly outside the clip", {700, 0, 100, 100}, 255, true, 0.0, 0.0, 0},
        {"no area", {100, 100, 0, 50}, 255, false, 0.0, 0.0, 0},
    };
    auto& r = ctx_->renderer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        r.beginFrame();
        if (c.clipLeftHalf) r.pushClip({0, 0, 640, 768});
        const eng::Color4B col{255, 255, 255, c.alpha};
        const eng::Rect& q = c.quad;
        const eng::Vertex v[4] = {{{q.minX(), q.minY()}, col, {}},
                                  {{q.maxX(), q.minY()}, col, {}},
                                  {{q.maxX(), q.maxY()}, col, {}},
                                  {{q.minX(), q.maxY()}, col, {}}};
        r.drawQuad(nullptr, v);
        if (c.clipLeftHalf) r.popClip();
        r.flush();
        EXPECT_NEAR(r.coverage().opaque, c.opaque, 1e-6);
        EXPECT_NEAR(r.coverage().blended, c.blended, 1e-6);
        EXPECT_EQ(r.quadCount(), c.quads);
    }
}

// A strip whose lower rows are wholly opaque (a ground under a ragged edge) fills those rows
// without blending, and looks exactly as when drawn plainly.
TEST_F(HeadlessRenderTest, OpaqueRowsOfAPictureAreFilledWithoutBlending) {
    {
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 80, 60, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < strip->h; ++y) {
            auto* row = static_cast<Uint8*>(strip->pixels) + y * strip->pitch;
            for (int x = 0; x < strip->w; ++x) {
                Uint8* p = row + x * 4;
                p[0] = static_cast<Uint8>(x * 3);
                p[1] = static_cast<Uint8>(y * 4);
                p[2] = static_cast<Uint8>((x * y) & 0xff);
                // A ragged, half-transparent top edge over 14 rows; opaque below it.
                p[3] = y >= 14 ? 255 : static_cast<Uint8>(y * 18 * ((x / 5) % 2));
            }
        }
        IMG_SavePNG(strip, (dir_ + "/strip.png").c_str());
        SDL_FreeSurface(strip);
    }
    auto scene = std::make_unique<eng::Scene>();
    scene->addChild(std::make_unique<eng::ColorLayer>(eng::Color4B{30, 60, 90, 255}), -1);
    auto sprite = eng::Sprite::create("strip.png");
    sprite->setPosition(400, 300);
    sprite->setScale(3.7f);
    scene->addChild(std::move(sprite));
    eng::Director::instance().runWithScene(std::move(scene));
    auto& r = ctx_->renderer();
    SDL_Surface* saved = shoot();
    const eng::Coverage spared = r.coverage();
    r.setFillSaving(false);
    SDL_Surface* plain = shoot();
    const eng::Coverage full = r.coverage();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(plain, nullptr);
    // Rows 15 to 60 (one in from the ragged edge; the picture's own bottom edge needs none)
    // without blending, over the background.
    const double stripCover = 80 * 3.7 * 60 * 3.7 / (1280.0 * 768.0);
    EXPECT_NEAR(spared.opaque - 1.0, stripCover * 45.0 / 60.0, 1e-4);
    EXPECT_NEAR(full.opaque, 1.0, 1e-6);
    EXPECT_NEAR(spared.total(), full.total(), 1e-4) << "the same area, drawn without its blending";
    int worst = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const SDL_Color a = pixelAt(saved, x, y), b = pixelAt(plain, x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(worst, 2);
    SDL_FreeSurface(saved);
    SDL_FreeSurface(plain);
}

// A frame the same as the one shown is left out where the backend asks for that; whatever moves,
// or a lost window picture, draws again.
TEST_F(HeadlessRenderTest, UnchangedFramesAreLeftOutWhenAsked) {
    auto scene = std::make_unique<eng::Scene>();
    auto* sprite = scene->add(eng::Sprite::create("red.png"));
    sprite->setPosition(200, 200);
    eng::Director::instance().runWithScene(std::move(scene));
    auto& r = ctx_->renderer();
    auto& director = eng::Director::instance();
    director.draw();
    director.draw();
    EXPECT_FALSE(r.frameSkipped()) << "every frame is drawn unless asked";
    r.setSkipUnchangedFrames(true);
    const struct {
        const char* what;
        void (*change)(eng::Sprite&, eng::Renderer&);
        bool skipped;
    } steps[] = {
        {"first frame asked", [](eng::Sprite&, eng::Renderer&) {}, true},
        {"nothing moved", [](eng::Sprite&, eng::Renderer&) {}, true},
        {"moved", [](eng::Sprite& s, eng::Renderer&) { s.setPosition(201, 200); }, false},
        {"still again", [](eng::Sprite&, eng::Renderer&) {}, true},
        {"faded", [](eng::Sprite& s, eng::Renderer&) { s.setOpacity(100); }, false},
        {"window uncovered", [](eng::Sprite&, eng::Renderer& rr) { rr.invalidate(); }, false},
        {"hidden", [](eng::Sprite& s, eng::Renderer&) { s.setVisible(false); }, false},
        {"still hidden", [](eng::Sprite&, eng::Renderer&) {}, true},
    };
    for (const auto& step : steps) {
        step.change(*sprite, r);
        director.draw();
        EXPECT_EQ(r.frameSkipped(), step.skipped) << step.what;
    }
    r.setSkipUnchangedFrames(false);
    // A screenshot of a frame left out still shows it.
    sprite->setVisible(true);
    sprite->setOpacity(255);
    r.setSkipUnchangedFrames(true);
    director.draw();
    director.draw();
    ASSERT_TRUE(r.frameSkipped());
    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    const SDL_Color c = pixelAt(s, 200, 768 - 200);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    SDL_FreeSurface(s);
    r.setSkipUnchangedFrames(false);
}

// Under a panel that freezes what is below, a moving picture below comes from the kept picture,
// drawn again every few frames; without the panel every frame draws it.
TEST_F(HeadlessRenderTest, AFreezingPanelDrawsWhatIsBelowFromTheKeptPicture) {
    auto scene = std::make_unique<eng::Scene>();
    auto* below = scene->add(eng::Sprite::create("red.png"));
    writePicture(dir_ + "/blue.png", 100, 50, 0, 0, 255);
    auto* cover = scene->add(eng::Sprite::create("blue.png"));
    cover->setPosition(640, 384);
    cover->setScale(12.8f, 15.36f);  // fills the screen, so that keeping it pays
    cover->setLocalZOrder(-1);
    auto panel = std::make_unique<eng::Node>();
    panel->setFreezesWhatIsBelow(true);
    auto* panelNode = scene->add(std::move(panel), 5);
    panelNode->addChild(eng::Sprite::create("red.png"));
    eng::Director::instance().runWithScene(std::move(scene));
    auto& r = ctx_->renderer();
    int fromPicture = 0;
    for (int frame = 0; frame < 24; ++frame) {
        below->setPosition(100.0f + static_cast<float>(frame), 300.0f);
        eng::Director::instance().draw();
        fromPicture += r.quadsFromKeptPicture() >= 2 ? 1 : 0;
    }
    EXPECT_GE(fromPicture, 22);
    // Shown where it was at most a refresh ago (its left edge is at 73 now, was at 50).
    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    int left = -1;
    for (int x = 0; x < 300 && left < 0; ++x) left = pixelAt(s, x, 768 - 300).r > 200 ? x : -1;
    SDL_FreeSurface(s);
    EXPECT_GE(left, 73 - 8);
    EXPECT_LE(left, 73);
    panelNode->setVisible(false);
    for (int frame = 0; frame < 4; ++frame) {
        below->setPosition(200.0f + static_cast<float>(frame), 300.0f);
        eng::Director::instance().draw();
        EXPECT_LT(r.quadsFromKeptPicture(), 2u) << "without the panel what moves is drawn as it is";
    }
}

// A layer moved by whole points (a shaking screen) is drawn from the kept picture moved, its bare
// edge from the quads, and none of it where an opaque band drawn later fills whole rows; a move by
// a fraction of a pixel, or a window not at 1:1, draws plainly.
TEST_F(HeadlessRenderTest, ALayerMovedByWholePixelsComesFromTheKeptPictureMoved) {
    writePicture(dir_ + "/blue.png", 100, 50, 0, 0, 255);
    writePicture(dir_ + "/green.png", 100, 50, 0, 255, 0);
    auto build = [] {
        auto scene = std::make_unique<eng::Scene>();
        auto* layer = scene->add(std::make_unique<eng::Node>());
        auto* cover = layer->add(eng::Sprite::create("blue.png"));
        cover->setPosition(640, 384);
        cover->setScale(13.0f, 15.8f);  // overhangs each side of the screen by 10 points
        layer->add(eng::Sprite::create("red.png"))->setPosition(100, 300);
        // Drawn after the layer and standing still while it moves: a small picture and a ground
        // band across the screen's foot.
        scene->add(eng::Sprite::create("green.png"), 1)->setPosition(640, 700);
        auto* ground = scene->add(eng::Sprite::create("green.png"), 1);
        ground->setPosition(640, 50);
        ground->setScale(13.0f, 2.0f);
        eng::Director::instance().runWithScene(std::move(scene));
        return layer;
    };
    eng::Node* layer = build();
    auto& r = ctx_->renderer();
    eng::Director::instance().draw();
    eng::Director::instance().draw();
    const struct {
        const char* what;
        float x;
        bool kept;
    } steps[] = {
        {"at rest", 0.0f, true},     {"3 left", -3.0f, true},       {"6 right", 3.0f, true},
        {"1 left", 2.0f, true},      {"back", 0.0f, true},          {"half a pixel", 0.5f, false},
        {"whole, from a half", 1.0f, false}, {"still there", 1.0f, true}, {"2 left", -1.0f, true},
    };
    for (const auto& step : steps) {
        layer->setPositionX(step.x);
        SDL_Surface* s = shoot();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(r.quadsFromKeptPicture() > 0, step.kept) << step.what;
        for (int x : {0, 2, 1277, 1279}) EXPECT_EQ(pixelAt(s, x, 400).b, 255) << step.what << ", edge at " << x;
        EXPECT_EQ(pixelAt(s, 640, 768 - 700).g, 255) << step.what;
        for (int y : {1, 50, 98}) EXPECT_EQ(pixelAt(s, 900, 768 - y).g, 255) << step.what << ", ground at " << y;
        EXPECT_EQ(pixelAt(s, 900, 768 - 101).b, 255) << step.what << ", above the ground";
        // The kept picture fills the screen but the ground's rows; the ground fills those.
        if (step.kept && step.x != 0.0f) {
            EXPECT_LT(r.filled().opaque, 1.05) << step.what;
        }
        if (step.x == static_cast<float>(static_cast<int>(step.x))) {
            const int left = 50 + static_cast<int>(step.x);
            EXPECT_EQ(pixelAt(s, left, 768 - 300).r, 255) << step.what;
            EXPECT_EQ(pixelAt(s, left - 1, 768 - 300).r, 0) << step.what;
        }
        SDL_FreeSurface(s);
    }
    // In a window larger than the design size a point is not a whole number of pixels: a moved
    // layer is drawn plainly, one that stands still comes from a picture of the window's pixels,
    // and either looks as drawing it plainly does, bars included.
    for (const auto& [w, h] : {std::pair{1400, 900}, std::pair{1000, 700}, std::pair{1800, 1080}}) {
        eng::Director::instance().reset();
        ctx_.reset();
        ctx_ = eng::GraphicsContext::create(true, "test", w, h);
        ASSERT_TRUE(ctx_);
        layer = build();
        const std::string size = std::to_string(w) + " x " + std::to_string(h);
        const struct {
            float x;
            bool kept;
        } moves[] = {{0.0f, false}, {0.0f, true}, {-3.0f, false}, {3.0f, false}, {3.0f, true}, {3.0f, true}};
        for (const auto& move : moves) {
            layer->setPositionX(move.x);
            SDL_Surface* spared = shoot();
            EXPECT_EQ(ctx_->renderer().quadsFromKeptPicture() > 0, move.kept) << size << ", at " << move.x;
            ctx_->renderer().setFillSaving(false);
            SDL_Surface* plain = shoot();
            ctx_->renderer().setFillSaving(true);
            ASSERT_TRUE(spared && plain);
            ASSERT_EQ(spared->w, plain->w);
            ASSERT_EQ(spared->h, plain->h);
            int differing = 0;
            for (int y = 0; y < plain->h; ++y) {
                const auto* a = static_cast<const uint8_t*>(spared->pixels) + y * spared->pitch;
                const auto* b = static_cast<const uint8_t*>(plain->pixels) + y * plain->pitch;
                differing += std::memcmp(a, b, static_cast<size_t>(plain->w) * plain->format->BytesPerPixel) != 0;
            }
            EXPECT_EQ(differing, 0) << size << ", at " << move.x << ": rows unlike plain drawing";
            SDL_FreeSurface(spared);
            SDL_FreeSurface(plain);
            // Drawing plainly made the next frame unlike the kept picture's: draw it spared again.
            eng::Director::instance().draw();
        }
    }
}

TEST_F(HeadlessRenderTest, UnreadablePictureGivesAnEmptyNode) {
    auto sprite = eng::Sprite::create("missing.png");
    EXPECT_EQ(sprite->getContentSize().width, 0.0f);
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

// A picture is judged by the size its header declares before it is decoded: a file of a few
// bytes may declare gigabytes of pixels.
TEST_F(HeadlessRenderTest, PicturesLargerThan8192OnASideAreRefusedBeforeDecoding) {
    struct Case {
        int w, h;
        bool loads;
    };
    for (const Case c : {Case{8192, 1, true}, Case{8193, 1, false}, Case{1, 9000, false}}) {
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        writePicture(dir_ + "/" + name, c.w, c.h, 0, 0, 255);
        testing::internal::CaptureStderr();
        auto sprite = eng::Sprite::create(name);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sprite->getTexture() != nullptr, c.loads) << name << err;
        if (!c.loads) {
            EXPECT_NE(err.find("larger than 8192"), std::string::npos) << err;
        }
    }
    // A header that declares 16000 x 16000 and nothing after it.
    const unsigned char forged[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0x3e, 0x80, 0, 0, 0x3e, 0x80, 8, 6, 0, 0, 0};
    std::FILE* f = std::fopen((dir_ + "/forged.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(forged, 1, sizeof forged, f);
    std::fclose(f);
    testing::internal::CaptureStderr();
    auto sprite = eng::Sprite::create("forged.png");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_NE(err.find("16000 x 16000"), std::string::npos) << err;
}

TEST_F(HeadlessRenderTest, WindowIconComesFromAReadablePictureOnly) {
    EXPECT_TRUE(ctx_->setIcon(dir_ + "/red.png"));
    for (const std::string& path : {std::string(), dir_ + "/none.png", dir_}) {
        EXPECT_FALSE(ctx_->setIcon(path)) << path;
    }
}

}  // namespace
