// Auto-hiding scrollbars: the strict threshold both ways, the bar following the list as it grows and
// shrinks (with scrolling switched along with it), and the warning when a view has no bar to manage.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiTestWorld.h"
#include "game/screens/ScollViewController.h"

using namespace engine;
using game::ScollViewController;

namespace {

struct ScollViewControllerTest : ::testing::Test {
    testing_support::UiTestWorld ui;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* thumb = nullptr;

    // An 800-high view over content of the given height, with a vertical bar when asked.
    void Build(float contentHeight, bool withBar) {
        Image* view = ui.Panel(ui.canvas, "Scroll", {0, 0}, {600, 800});
        view->node()->AddComponent<RectMask>();
        scroll = view->node()->AddComponent<ScrollView>();
        content = ui.Rect(view->node(), "Content", {0, 0}, {600, contentHeight});
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, contentHeight};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        if (!withBar) return;
        RectTransform* track = ui.Rect(view->node(), "Bar", {290, 0}, {10, 800});
        thumb = ui.Rect(track->node(), "Handle", {0, 0}, {10, 10});
        thumb->Stretch();
        scroll->verticalScrollbar = track->node()->AddComponent<Scrollbar>();
        scroll->verticalScrollbar->handleRect = thumb;
    }
};

TEST_F(ScollViewControllerTest, ThresholdIsStrictBothWays) {
    Build(2000, false);
    auto* controller = scroll->node()->AddComponent<ScollViewController>();
    controller->scrollRect = Ref<ScrollView>(scroll);
    auto* bar = ui.Rect(ui.canvas, "Loose", {0, 0}, {10, 100})->node()->AddComponent<Scrollbar>();
    struct Case {
        float size;
        bool activeBefore;
        bool activeAfter;
    };
    const Case cases[] = {
        {0.5f, true, true},     {0.5f, false, true},     // less than the range: shown
        {0.995f, true, false},  {0.995f, false, false},  // more than the range: hidden
        {0.99f, true, true},    {0.99f, false, false},   // exactly on it: kept as it is
        {1.0f, true, false},
    };
    for (const Case& c : cases) {
        bar->node()->SetActive(c.activeBefore);
        ScollViewController::ScrollbarClass record{Ref<Scrollbar>(bar), c.activeBefore};
        bar->SetSize(c.size);
        controller->SetScrollBar(record, true);
        EXPECT_EQ(record.active, c.activeAfter) << c.size << " from " << c.activeBefore;
        EXPECT_EQ(bar->node()->activeSelf(), c.activeAfter) << c.size << " from " << c.activeBefore;
        EXPECT_TRUE(scroll->vertical) << "scrolling is left alone unless asked";
    }
}

TEST_F(ScollViewControllerTest, BarFollowsTheListAndCanTakeScrollingWithIt) {
    Build(2000, true);
    auto* controller = scroll->node()->AddComponent<ScollViewController>();
    controller->alsoDisableScrolling = true;
    ui.Step(2);
    ASSERT_TRUE(controller->scrollbarVertical.has_value());
    EXPECT_FALSE(controller->scrollbarHorizontal.has_value());
    Scrollbar* bar = scroll->verticalScrollbar;
    EXPECT_NEAR(bar->size(), 0.4f, 1e-4f);
    EXPECT_TRUE(bar->node()->activeSelf());
    EXPECT_TRUE(scroll->vertical);
    // At the top the thumb fills the top 40 % of the track; at the bottom, the bottom 40 %.
    EXPECT_NEAR(thumb->anchorMin->y, 0.6f, 1e-4f);
    EXPECT_NEAR(thumb->anchorMax->y, 1.0f, 1e-4f);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
    EXPECT_NEAR(thumb->anchorMax->y, 0.4f, 1e-4f);

    // The list shrinks to fit the view: the bar goes and so does vertical scrolling.
    content->sizeDelta = {0, 600};
    ui.Step(2);
    EXPECT_FALSE(bar->node()->activeSelf());
    EXPECT_FALSE(controller->scrollbarVertical->active);
    EXPECT_FALSE(scroll->vertical);
    // It grows again: both come back.
    content->sizeDelta = {0, 1600};
    ui.Step(2);
    EXPECT_TRUE(bar->node()->activeSelf());
    EXPECT_TRUE(scroll->vertical);
    EXPECT_NEAR(bar->size(), 0.5f, 1e-4f);
}

TEST_F(ScollViewControllerTest, ViewWithoutABarWarnsAndStaysIdle) {
    Build(2000, false);
    Log::Clear();
    auto* controller = scroll->node()->AddComponent<ScollViewController>();
    controller->alsoDisableScrolling = true;
    content->sizeDelta = {0, 600};
    ui.Step(3);
    const auto lines = Log::Recent();
    const auto warned = std::count_if(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.text ==
               "Must have a horizontal or vertical scrollbar attached to the Scroll Rect for AutoHideUIScrollbar to work";
    });
    EXPECT_EQ(warned, 1);
    EXPECT_FALSE(controller->scrollbarVertical.has_value());
    EXPECT_TRUE(scroll->vertical);
}

}  // namespace
