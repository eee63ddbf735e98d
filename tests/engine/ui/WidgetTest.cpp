// Widgets driven through real pointer input: buttons (click, press feedback, non-interactable groups),
// toggles, sliders, scroll views, the paged carousel, the colour picker and the animator's poses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/PagedCarousel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;

namespace {

struct WidgetTest : ::testing::Test {
    testing_support::UiTestWorld ui;
    const glm::vec2 centre{540, 960};

    void Tap(glm::vec2 p) {
        ui.Press(p);
        ui.Step();
        ui.Release(p);
        ui.Step();
    }
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
        ui.Press(from);
        ui.Step();
        for (int i = 1; i <= steps; ++i) {
            ui.Move(from + (to - from) * (float(i) / float(steps)));
            ui.Step();
        }
        ui.Release(to);
        ui.Step();
    }
};

TEST_F(WidgetTest, ButtonClicksShrinksWhilePressedAndObeysCanvasGroups) {
    Image* image = ui.Panel(ui.canvas, "Play", {0, 0}, {300, 120});
    auto* button = image->node()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    ui.Press(centre);
    ui.Step(10);
    EXPECT_LT(image->node()->localScale().x, 0.95f);
    ui.Release(centre);
    ui.Step(30);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(image->node()->localScale().x, 1.0f);
    // Released somewhere else: no click.
    ui.Press(centre);
    ui.Step();
    ui.Move({100, 100});
    ui.Release({100, 100});
    ui.Step();
    EXPECT_EQ(clicks, 1);
    // A group above that is not interactable switches the button off.
    auto* group = ui.canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    button->interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ToggleFlipsAndReportsOnlyChanges) {
    Image* image = ui.Panel(ui.canvas, "Music", {0, 0}, {120, 120});
    auto* toggle = image->node()->AddComponent<Toggle>();
    Node* check = image->node()->CreateChild("Check");
    toggle->checkGraphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    ui.Step();
    EXPECT_FALSE(check->activeSelf());
    Tap(centre);
    Tap(centre);
    toggle->SetIsOn(false);   // already off: nothing to report
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check->activeSelf());
}

TEST_F(WidgetTest, SliderFollowsThePointerAndClamps) {
    Image* track = ui.Panel(ui.canvas, "Fov", {0, 0}, {600, 60});   // x 240..840
    auto* slider = track->node()->AddComponent<Slider>();
    slider->SetRange(10, 60);
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    Tap({240 + 150, 960});
    EXPECT_NEAR(slider->value(), 22.5f, 1e-3f);
    Drag({390, 960}, {1000, 960});   // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    EXPECT_GT(values.size(), 3u);
    slider->wholeNumbers = true;
    slider->SetValue(33.4f);
    EXPECT_FLOAT_EQ(slider->value(), 33.0f);
    slider->SetRange(0, 20);   // the value is pulled inside the new range
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
}

TEST_F(WidgetTest, ScrollViewDragsInertiaAndSpringsBack) {
    Image* view = ui.Panel(ui.canvas, "Scroll", {0, 0}, {600, 800});   // y 560..1360
    view->node()->AddComponent<RectMask>();
    auto* scroll = view->node()->AddComponent<ScrollView>();
    RectTransform* content = ui.Rect(view->node(), "Content", {0, 0}, {600, 2000});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 2000};
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    ui.Step();
    Drag({540, 700}, {540, 1100});   // up by 400
    EXPECT_GT(content->anchoredPosition().y, 350.0f);
    const float released = content->anchoredPosition().y;
    ui.Step(5);
    EXPECT_GT(content->anchoredPosition().y, released);   // inertia carries on
    ui.Step(300);
    EXPECT_LE(content->anchoredPosition().y, 1200.0f + 1e-3f);   // never rests past the end
    // Pulled past the top, it springs back to rest at 0.
    scroll->SetNormalizedPosition({0, 1});
    Drag({540, 1100}, {540, 700});
    EXPECT_LT(content->anchoredPosition().y, 0.0f);
    EXPECT_GT(content->anchoredPosition().y, -400.0f);   // the rubber band gives less than the finger moved
    ui.Step(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-3f);
}

TEST_F(WidgetTest, ButtonInsideAScrollViewLosesItsClickWhenADragStarts) {
    Image* view = ui.Panel(ui.canvas, "Scroll", {0, 0}, {600, 800});
    auto* scroll = view->node()->AddComponent<ScrollView>();
    RectTransform* content = ui.Rect(view->node(), "Content", {0, 0}, {600, 2000});
    scroll->content = content;
    Image* tile = ui.Panel(content->node(), "Tile", {0, 0}, {300, 300});
    auto* button = tile->node()->AddComponent<Button>();
    Tap(centre);
    EXPECT_EQ(button->clickCount(), 1);
    Drag(centre, centre + glm::vec2(0, 200));
    EXPECT_EQ(button->clickCount(), 1);
    EXPECT_FALSE(button->pressed());
}

TEST_F(WidgetTest, CarouselSnapsToPagesAndReportsChanges) {
    Image* view = ui.Panel(ui.canvas, "Carousel", {0, 0}, {800, 400});   // x 140..940
    auto* carousel = view->node()->AddComponent<PagedCarousel>();
    RectTransform* content = ui.Rect(view->node(), "Pages", {0, 0}, {1, 1});
    for (int i = 0; i < 3; ++i) ui.Panel(content->node(), "Page", {0, 0}, {1, 1})->raycastTarget = false;
    carousel->content = content;
    std::vector<int> pages;
    carousel->onPageChanged.Subscribe([&](int p) { pages.push_back(p); });
    ui.Step();
    Drag({700, 960}, {400, 960});   // more than a quarter page to the left: next page
    ui.Step(30);
    EXPECT_EQ(carousel->currentPage(), 1);
    EXPECT_NEAR(content->anchoredPosition().x, -800.0f, 1e-2f);
    Drag({500, 960}, {560, 960}, 12);   // a small slow drag: stays
    ui.Step(30);
    EXPECT_EQ(carousel->currentPage(), 1);
    carousel->SetPage(7, false);   // clamped to the last page
    EXPECT_EQ(carousel->currentPage(), 2);
    Drag({400, 960}, {100, 960});   // past the end: stays on the last
    ui.Step(30);
    EXPECT_EQ(carousel->currentPage(), 2);
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(carousel->pageCount(), 3);
}

TEST_F(WidgetTest, ColorPickerReportsEveryChange) {
    RectTransform* rt = ui.Rect(ui.canvas, "Picker", {0, 0}, {620, 500});   // x 230..850, y 710..1210
    auto* picker = rt->node()->AddComponent<ColorPicker>();
    std::vector<glm::vec4> colors;
    picker->onColorChanged.Subscribe([&](glm::vec4 c) { colors.push_back(c); });
    ui.Step();
    // The hue bar is the right-most 90 units: halfway up is hue 0.5 (cyan).
    Tap({850 - 45, 960});
    EXPECT_NEAR(picker->hue(), 0.5f, 0.01f);
    // Top-right of the square: full saturation and value.
    Tap({230 + 499, 1209});
    const glm::vec4 c = picker->color();
    EXPECT_NEAR(c.r, 0.0f, 0.02f);
    EXPECT_NEAR(c.g, 1.0f, 0.02f);
    EXPECT_NEAR(c.b, 1.0f, 0.02f);
    const std::size_t before = colors.size();
    Drag({300, 800}, {400, 900});
    EXPECT_GT(colors.size(), before + 3);
    EXPECT_EQ(colors.back(), picker->color());
    // Colours round-trip through hue, saturation and value.
    picker->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    EXPECT_NEAR(picker->color().g, 0.5f, 1e-4f);
    EXPECT_NEAR(picker->color().b, 0.25f, 1e-4f);
}

TEST_F(WidgetTest, AnimatorBoolsMovePosesInRealTime) {
    RectTransform* panel = ui.Rect(ui.canvas, "Settings", {0, 0}, {200, 400});
    auto* animator = panel->node()->AddComponent<Animator>();
    EXPECT_FALSE(animator->GetBool("isShow"));
    animator->BindBool("isShow", {glm::vec2(0, 0), {}, 0.0f}, {glm::vec2(-300, 0), {}, 1.0f}, 0.25f);
    animator->SetBool("isShow", true);
    EXPECT_TRUE(animator->GetBool("isShow"));
    ui.world.time().SetTimeScale(0.0f);   // the game is paused; the panel still slides
    ui.Step(5);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_LT(panel->anchoredPosition().x, 0.0f);
    ui.Step(20);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, -300.0f);
    EXPECT_FLOAT_EQ(panel->node()->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

}  // namespace
