// The frame's input state: buttons down/held/up, touches and their phases, the pointer axes, the multi-touch
// switch, the pinch gesture and keys.
#include <gtest/gtest.h>

#include "engine/ui/UiTestWorld.h"

using namespace engine;

namespace {

TEST(InputState, ButtonsTouchesAndPhasesOverFrames) {
    testing_support::UiTestWorld ui;
    Input& in = ui.input;
    EXPECT_EQ(&Input::For(ui.world), &in);
    ui.Press({100, 100});
    ui.Step();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    ui.Step();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    ui.Move({130, 140});
    ui.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(30, 40));
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 30 * Input::kDefaultAxisSensitivity);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), 40 * Input::kDefaultAxisSensitivity);
    EXPECT_EQ(in.GetAxis("Nope"), 0.0f);
    ui.Step();
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);   // no movement this frame
    ui.Release({130, 140});
    ui.Step();
    // The ended touch is still counted in the frame it ended in, then it is gone.
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    ui.Step();
    EXPECT_EQ(in.touchCount(), 0);
    // A world without an input reads as idle.
    World other;
    EXPECT_FALSE(Input::For(other).GetMouseButton(0));
    EXPECT_EQ(Input::For(other).touchCount(), 0);
}

TEST(InputState, PinchMakesTwoFingersThatSpreadAndTheSwitchDropsTheSecond) {
    testing_support::UiTestWorld ui;
    Input& in = ui.input;
    in.QueuePinch({540, 960}, 2.0f, 4, 200.0f);
    ui.Step();
    ASSERT_EQ(in.touchCount(), 2);
    float last = glm::distance(in.GetTouch(0).position, in.GetTouch(1).position);
    EXPECT_NEAR(last, 200.0f, 1e-3f);
    for (int i = 0; i < 4; ++i) {
        ui.Step();
        ASSERT_EQ(in.touchCount(), 2);
        const float d = glm::distance(in.GetTouch(0).position, in.GetTouch(1).position);
        EXPECT_GT(d, last);
        // Each frame's movement is in the deltas, as a pinch-zoom reads it.
        const glm::vec2 prev0 = in.GetTouch(0).position - in.GetTouch(0).deltaPosition;
        const glm::vec2 prev1 = in.GetTouch(1).position - in.GetTouch(1).deltaPosition;
        EXPECT_NEAR(glm::distance(prev0, prev1), last, 1e-3f);
        last = d;
    }
    EXPECT_NEAR(last, 400.0f, 1e-3f);
    ui.Step();
    EXPECT_FALSE(in.pinching());
    ui.Step();
    EXPECT_EQ(in.touchCount(), 0);

    in.SetMultiTouchEnabled(false);
    in.QueuePinch({540, 960}, 0.5f, 3);
    ui.Step();
    EXPECT_EQ(in.touchCount(), 1);   // only the first finger is seen
}

TEST(InputState, KeysAndWheel) {
    testing_support::UiTestWorld ui;
    Input& in = ui.input;
    in.QueueKey("escape", true);
    in.QueueWheel(2.0f);
    ui.Step();
    EXPECT_TRUE(in.GetKeyDown("escape"));
    EXPECT_TRUE(in.GetKey("escape"));
    EXPECT_EQ(in.mouseScrollDelta().y, 2.0f);
    ui.Step();
    EXPECT_FALSE(in.GetKeyDown("escape"));
    EXPECT_TRUE(in.GetKey("escape"));
    EXPECT_EQ(in.mouseScrollDelta().y, 0.0f);
    in.QueueKey("escape", false);
    ui.Step();
    EXPECT_FALSE(in.GetKey("escape"));
}

}  // namespace
