/*
 * Checks the geometry, draw order and opacity that a Node reports, and the edge rules of Rect.
 * Nodes are built directly and queried at once, without running a scene or a frame, so each
 * expectation covers values computed on demand. The fixture calls resetEngine before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "tests/support/TestEnv.h"

using namespace eng;

namespace {

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { qmtest::resetEngine(); }
};

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    Node n;
    n.setContentSize({40, 20});
    n.setPosition(100, 50);
    // The anchor is in the middle by default: 100 - 40 / 2 = 80 and 50 - 20 / 2 = 40.
    EXPECT_EQ(n.getBoundingBox(), Rect(80, 40, 40, 20));
    n.setScale(2.0f);
    // Scaling grows the box about the position, so the corner moves out to (60, 30).
    EXPECT_EQ(n.getBoundingBox(), Rect(60, 30, 80, 40));
    n.setScale(1.0f);
    n.setRotation(90.0f);
    const Rect r = n.getBoundingBox();
    // A quarter turn swaps width and height; the tolerance absorbs sine and cosine rounding.
    EXPECT_NEAR(r.size.width, 20, 1e-4);
    EXPECT_NEAR(r.size.height, 40, 1e-4);
    EXPECT_NEAR(r.midX(), 100, 1e-4);
}

TEST_F(NodeTest, RotationIsClockwise) {
    Node parent;
    parent.setRotation(90.0f);
    auto* child = parent.add(std::make_unique<Node>());
    child->setPosition(10, 0);
    const Vec2 w = child->getWorldPosition();
    // +x turned a quarter clockwise points down.
    EXPECT_NEAR(w.x, 0.0f, 1e-4);
    EXPECT_NEAR(w.y, -10.0f, 1e-4);
    // Going back through the same transform must give the child's own origin.
    EXPECT_NEAR(child->convertToNodeSpace(w).x, 0.0f, 1e-4);
}

TEST_F(NodeTest, DrawOrderIsZThenArrival) {
    Node root;
    Node* a = root.addChild(std::make_unique<Node>(), 2);
    Node* b = root.addChild(std::make_unique<Node>(), 1);
    Node* c = root.addChild(std::make_unique<Node>(), 1);
    // b and c share z 1, so the earlier arrival leads; a comes last with z 2.
    EXPECT_EQ(root.sortedChildren(), (std::vector<Node*>{b, c, a}));
    b->setLocalZOrder(3);
    EXPECT_EQ(root.sortedChildren(), (std::vector<Node*>{c, a, b}));
}

TEST_F(NodeTest, OpacityCascadesUnlessSwitchedOff) {
    Node root;
    root.setOpacity(128);
    auto* child = root.add(std::make_unique<Node>());
    child->setOpacity(128);
    // 128 / 255 is about 0.502, and the product of both levels about 0.252.
    EXPECT_NEAR(child->displayedOpacity(), 0.25f, 0.01f);
    root.setCascadeOpacityEnabled(false);
    // The switch sits on the parent, leaving the child its own 0.502.
    EXPECT_NEAR(child->displayedOpacity(), 0.5f, 0.01f);
}

TEST_F(NodeTest, RectTests) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    // The circle just reaches the edge at x = 10, and touching counts.
    EXPECT_TRUE(r.intersectsCircle({13, 5}, 3));
    EXPECT_FALSE(r.intersectsCircle({13, 13}, 4));  // corner distance 4.24
    // The two share just the corner (10, 10), which counts as well.
    EXPECT_TRUE(r.intersectsRect({10, 10, 5, 5}));
}

}  // namespace
