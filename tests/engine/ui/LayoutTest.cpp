// Rect layout maths: anchors, pivots and size deltas against the parent's rect, the canvas scale rule, nested
// and rotated rects, tweened positions read back, and the layout groups with their fitter.
#include <gtest/gtest.h>

#include "engine/input/CanvasSpace.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/VerticalLayout.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;

namespace {

// Checks a rect by its min corner and its size, not by two corners, so expected values below are
// {min}, {size}. The tolerance absorbs float rounding from the transforms. EXPECT lets the
// remaining checks run after one fails.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

TEST(CanvasSpace, ScalesTheReferenceCanvasToTheWindow) {
    struct Case {
        glm::vec2 pixels;
        float scale;
        glm::vec2 size;
    };
    // The expected size is the pixel size divided by the scale: 540 / 0.5 = 1080. In the last row
    // the width ratio is 2 and the height ratio 0.5; their logs cancel, so the scale stays 1.
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        // Twice as wide and half as tall: the log blend keeps the scale and shows more width.
        {{2160, 960}, 1.0f, {2160, 960}},
    };
    for (const Case& c : cases) {
        CanvasSpace space{c.pixels};
        EXPECT_NEAR(space.scale(), c.scale, 1e-4f);
        EXPECT_NEAR(space.size().x, c.size.x, 1e-2f);
        EXPECT_NEAR(space.size().y, c.size.y, 1e-2f);
    }
    // At scale 0.5 one pixel spans two canvas units.
    CanvasSpace half{{540, 960}};
    // Window pixels are y-down from the top-left; canvas units are y-up from the bottom-left.
    EXPECT_EQ(half.FromWindow({0, 0}), glm::vec2(0, 1920));
    // x = 270 * 2 = 540; y = 1920 - 960 * 2 = 0, the bottom edge.
    EXPECT_EQ(half.FromWindow({270, 960}), glm::vec2(540, 0));
    EXPECT_EQ(half.ToWindow({540, 0}), glm::vec2(270, 960));
    // The input is already in canvas units, so y is flipped without scaling: 1920 - 200 = 1720.
    EXPECT_EQ(half.FromTopLeft({100, 200}), glm::vec2(100, 1720));
}

TEST(RectTransform, AnchorsPivotAndSizeDelta) {
    testing_support::UiTestWorld ui;
    RectTransform* parent = ui.Rect(ui.canvas, "Parent", {0, 0}, {400, 200});
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        glm::vec2 canvasMin, canvasSize;
    };
    // The parent covers x 340..740, y 860..1060 on the canvas.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935}, {100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {350, 880}, {100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {640, 1010}, {100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {340, 860}, {400, 200}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {360, 870}, {360, 180}},
        {{0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 60}, {0, 5}, {340, 865}, {400, 60}},   // a bar along the bottom
    };
    for (const Case& c : cases) {
        // Earlier children stay under the parent, which has no layout group, so they don't shift
        // the new one.
        RectTransform* child = ui.Rect(parent->node(), "Child", {0, 0}, {10, 10});
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->pivot = c.pivot;
        child->sizeDelta = c.sizeDelta;
        // Set last, once the anchors, pivot and size it is measured against are in place.
        child->SetAnchoredPosition(c.anchored);
        ExpectRect(child->canvasRect(), c.canvasMin, c.canvasSize);
        EXPECT_EQ(child->anchoredPosition(), c.anchored);
    }
}

TEST(RectTransform, StretchedChildFollowsItsParentsSize) {
    testing_support::UiTestWorld ui;
    RectTransform* parent = ui.Rect(ui.canvas, "Parent", {0, 0}, {400, 200});
    RectTransform* child = ui.Rect(parent->node(), "Child", {0, 0}, {10, 10});
    child->Stretch({10, 20}, {30, 40});   // insets left/bottom, right/top
    // Min is 340 + 10 and 860 + 20; size is 400 - 10 - 30 and 200 - 20 - 40.
    ExpectRect(child->canvasRect(), {350, 880}, {360, 140});
    // The parent grows about its centre to x 240..840, y 760..1160. The insets stay the same, so
    // the child's width becomes 600 - 40 = 560.
    parent->sizeDelta = {600, 400};
    UiTree::LayoutAll(ui.world);
    ExpectRect(child->canvasRect(), {250, 780}, {560, 340});
}

TEST(RectTransform, TweenedLocalPositionIsReadBackAndScaleAndRotationApply) {
    testing_support::UiTestWorld ui;
    RectTransform* rt = ui.Rect(ui.canvas, "Panel", {100, 0}, {200, 100});
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(100, 0));
    // Something else (a tween) moves the node: the anchored position follows.
    rt->node()->SetLocalPosition(rt->node()->localPosition() + glm::vec3(0, 50, 0));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(100, 50));
    rt->node()->SetLocalScale({2, 2, 1});
    // Scaling works about the pivot, here the centre at (640, 1010), so the half extents double to
    // 200 and 100.
    ExpectRect(rt->canvasRect(), {640 - 200, 1010 - 100}, {400, 200});
    // Undone before turning, or the sizes below would come out doubled.
    rt->node()->SetLocalScale({1, 1, 1});
    rt->node()->SetLocalEulerAngles({0, 0, 90});
    // For a turned rect this is the upright box around it, so a quarter turn swaps width and
    // height.
    const Rect turned = rt->canvasRect();
    EXPECT_NEAR(turned.size.x, 100, 1e-3f);
    EXPECT_NEAR(turned.size.y, 200, 1e-3f);
    // Turned, the panel reaches 100 up and 50 sideways from its centre. Without the rotation both
    // answers would be the opposite.
    EXPECT_TRUE(rt->ContainsCanvasPoint({640, 1010 + 90}));
    EXPECT_FALSE(rt->ContainsCanvasPoint({640 + 90, 1010}));
}

TEST(RectTransform, CanvasFollowsTheScreenAndTheSafeArea) {
    testing_support::UiTestWorld ui({540, 1170});   // a taller phone at half scale-ish
    // Read from the canvas rather than written out, so the expectations below hold at whatever
    // scale it picks.
    const glm::vec2 size = ui.canvas->GetComponent<Canvas>()->canvasSize();
    EXPECT_GT(size.y / size.x, 1920.0f / 1080.0f);
    RectTransform* full = ui.Rect(ui.canvas, "Full", {0, 0}, {1, 1});
    full->Stretch();
    ExpectRect(full->canvasRect(), {0, 0}, size);

    // Given as x, y, width, height in pixels, with y counted up from the bottom: 30 is kept free
    // below and 90 above.
    ui.platform.SetSafeArea(glm::vec4(0, 30, 540, 1170 - 30 - 90));   // a home bar and a notch
    RectTransform* safe = ui.Rect(ui.canvas, "Safe", {0, 0}, {1, 1});
    safe->node()->AddComponent<SafeArea>();
    UiTree::LayoutAll(ui.world);
    const Rect r = safe->canvasRect();
    // Compared as a share of the screen height, which needs no scale.
    EXPECT_NEAR(r.min.y, size.y * 30.0f / 1170.0f, 1e-2f);
    EXPECT_NEAR(r.max().y, size.y * (1170.0f - 90.0f) / 1170.0f, 1e-2f);
}

TEST(LayoutGroups, VerticalListWithFitterAndGrid) {
    testing_support::UiTestWorld ui;
    RectTransform* list = ui.Rect(ui.canvas, "List", {0, 0}, {500, 10});
    // With the pivot on the top edge, the fitter's new height extends downwards.
    list->pivot = {0.5f, 1.0f};
    auto* layout = list->node()->AddComponent<VerticalLayout>();
    layout->spacing = 10;
    // The last two values are top and bottom, as the sums below show; the first two are the sides.
    layout->padding = {5, 5, 20, 30};
    list->node()->AddComponent<ContentSizeFitter>();
    for (float h : {100.0f, 50.0f, 80.0f}) ui.Rect(list->node(), "Row", {0, 0}, {10, h});
    // An inactive child must add neither its height nor a gap, or the list would be over 999 high.
    ui.Rect(list->node(), "Hidden", {0, 0}, {10, 999})->node()->SetActive(false);
    UiTree::LayoutAll(ui.world);
    EXPECT_NEAR(list->size().y, 20 + 100 + 10 + 50 + 10 + 80 + 30, 1e-3f);
    const Rect listRect = list->canvasRect();
    const Rect second = list->node()->child(1)->GetComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(second.max().y, listRect.max().y - 20 - 100 - 10, 1e-3f);
    EXPECT_NEAR(second.min.x, listRect.min.x + 5, 1e-3f);
    // Rows are made 10 wide but widened to the list's inner width, 500 - 5 - 5.
    EXPECT_NEAR(second.size.x, 490, 1e-3f);

    RectTransform* gridRect = ui.Rect(ui.canvas, "Grid", {0, 0}, {650, 10});
    auto* grid = gridRect->node()->AddComponent<GridLayout>();
    grid->cellSize = {200, 100};
    grid->spacing = {10, 20};
    gridRect->node()->AddComponent<ContentSizeFitter>();
    // Seven cells in three columns make three rows, the last with one cell. Their own 1x1 size
    // gives way to cellSize.
    for (int i = 0; i < 7; ++i) ui.Rect(gridRect->node(), "Cell", {0, 0}, {1, 1});
    UiTree::LayoutAll(ui.world);
    // A fourth column would need 4*200 + 3*10 = 830.
    EXPECT_EQ(grid->columnCount(), 3);   // 3*200 + 2*10 = 620 fits in 650
    EXPECT_NEAR(gridRect->size().y, 3 * 100 + 2 * 20, 1e-3f);
    const Rect g = gridRect->canvasRect();
    // Index 4 is column 1, row 1, counting from zero. Its left edge is 200 + 10 in; its top is 100
    // + 20 down, so its bottom is 220 below the grid's top.
    const Rect fifth = gridRect->node()->child(4)->GetComponent<RectTransform>()->canvasRect();
    ExpectRect(fifth, {g.min.x + 210, g.max().y - 220}, {200, 100});
}

}  // namespace
