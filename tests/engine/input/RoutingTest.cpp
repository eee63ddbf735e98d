// Pointer routing: the topmost raycast target wins, handlers are found up the parents, presses fall through to
// a full-screen touch surface, drags and clicks, hover enter and exit, and blocked or switched-off widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerHandler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;

namespace {

// Records every event it gets as "name:event".
class Recorder : public Component, public PointerHandler {
public:
    Recorder(std::vector<std::string>& log, std::string name, bool drags = false)
        : log_(log), name_(std::move(name)), drags_(drags) {}
    void OnPointerDown(PointerEvent&) override { log_.push_back(name_ + ":down"); }
    void OnPointerUp(PointerEvent&) override { log_.push_back(name_ + ":up"); }
    void OnPointerClick(PointerEvent&) override { log_.push_back(name_ + ":click"); }
    void OnPointerEnter(PointerEvent&) override { log_.push_back(name_ + ":enter"); }
    void OnPointerExit(PointerEvent&) override { log_.push_back(name_ + ":exit"); }
    void OnBeginDrag(PointerEvent&) override { log_.push_back(name_ + ":begin"); }
    void OnDrag(PointerEvent&) override { log_.push_back(name_ + ":drag"); }
    void OnEndDrag(PointerEvent&) override { log_.push_back(name_ + ":end"); }
    bool HandlesDrag() const override { return drags_; }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool drags_;
};

struct RoutingTest : ::testing::Test {
    testing_support::UiTestWorld ui;
    std::vector<std::string> log;
    Image* surface = nullptr;

    void SetUp() override {
        // The 3D touch surface: a transparent full-screen image at the back, handling drags (turning the model).
        surface = ui.Panel(ui.canvas, "Surface", {0, 0}, {1, 1});
        surface->rectTransform()->Stretch();
        surface->color = glm::vec4(0.0f);
        surface->node()->AddComponent<Recorder>(log, "surface", true);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(RoutingTest, TopmostWidgetWinsAndTheRestFallsToTheSurface) {
    Image* lower = ui.Panel(ui.canvas, "Lower", {0, 0}, {400, 400});
    lower->node()->AddComponent<Recorder>(log, "lower");
    Image* upper = ui.Panel(ui.canvas, "Upper", {100, 0}, {400, 400});
    upper->node()->AddComponent<Recorder>(log, "upper");
    ui.Press({600, 960});   // where both overlap the surface: the last drawn is on top and takes it all
    ui.Release({600, 960});
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"upper:enter", "upper:down", "upper:up", "upper:click", "upper:exit"}));
    ui.Press({400, 960});   // only the lower one is here
    ui.Release({400, 960});
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"lower:enter", "lower:down", "lower:up", "lower:click", "lower:exit"}));
    ui.Press({100, 100});
    ui.Release({100, 100});
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"surface:enter", "surface:down", "surface:up", "surface:click",
                                                "surface:exit"}));
}

TEST_F(RoutingTest, HandlerOnAParentTakesEventsOfItsChildrenAndLabelsLetThrough) {
    Image* panel = ui.Panel(ui.canvas, "Panel", {0, 0}, {400, 400});
    panel->node()->AddComponent<Recorder>(log, "panel");
    ui.Panel(panel->node(), "Icon", {0, 0}, {100, 100});   // a child image without a handler
    Image* glass = ui.Panel(ui.canvas, "Glass", {0, 0}, {400, 400});
    glass->raycastTarget = false;   // drawn on top, takes no pointer
    ui.Press({540, 960});
    ui.Release({540, 960});
    ui.Step();
    const auto events = Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "panel:click"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "surface:down"), events.end());
}

TEST_F(RoutingTest, CanvasGroupThatDoesNotBlockLetsPointersThrough) {
    Image* popup = ui.Panel(ui.canvas, "Popup", {0, 0}, {600, 600});
    popup->node()->AddComponent<Recorder>(log, "popup");
    auto* group = popup->node()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    ui.Press({540, 960});
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"surface:enter", "surface:down"}));
    ui.Release({540, 960});
    ui.Step();
    // An inactive widget is not hit either.
    group->blocksRaycasts = true;
    popup->node()->SetActive(false);
    Take();
    ui.Press({540, 960});
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"surface:enter", "surface:down"}));
}

TEST_F(RoutingTest, DragBeginsPastTheThresholdAndAPressOnANonDraggerIsReleased) {
    ui.Press({200, 200});
    ui.Move({205, 200});   // under the threshold
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"surface:enter", "surface:down"}));
    ui.Move({260, 200});
    ui.Move({300, 200});
    ui.Release({300, 200});
    ui.Step();
    // The surface takes both the press and the drag; a press that became a drag is no click (turning the
    // model must not also tap it).
    EXPECT_EQ(Take(), (std::vector<std::string>{"surface:begin", "surface:drag", "surface:drag", "surface:up",
                                                "surface:end", "surface:exit"}));
    // Under the threshold it still is one.
    ui.Press({200, 200});
    ui.Move({205, 200});
    ui.Release({205, 200});
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"surface:enter", "surface:down", "surface:up", "surface:click",
                                                "surface:exit"}));

    Image* button = ui.Panel(ui.canvas, "Button", {0, 0}, {300, 300});
    button->node()->AddComponent<Recorder>(log, "button");
    // A button with no dragger among its parents keeps its press while the pointer moves; released outside
    // it, it is released without a click.
    ui.Press({540, 960});
    ui.Move({540, 1200});
    ui.Release({540, 1200});
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"button:enter", "button:down", "button:exit", "surface:enter",
                                                "button:up", "surface:exit"}));
}

TEST_F(RoutingTest, MouseHoverEntersAndExitsWithoutAPress) {
    Image* button = ui.Panel(ui.canvas, "Button", {0, 0}, {300, 300});
    button->node()->AddComponent<Recorder>(log, "button");
    ui.input.router().SetHovering(0, true);
    ui.Move({540, 960});
    ui.Step();
    ui.Move({100, 100});
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"button:enter", "button:exit", "surface:enter"}));
}

TEST_F(RoutingTest, DestroyedHandlerMidPressGetsNothingMore) {
    Image* button = ui.Panel(ui.canvas, "Button", {0, 0}, {300, 300});
    button->node()->AddComponent<Recorder>(log, "button");
    ui.Press({540, 960});
    ui.Step();
    ui.world.Destroy(button->node());
    ui.Step();
    ui.Release({540, 960});
    ui.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"button:enter", "button:down"}));
}

}  // namespace
