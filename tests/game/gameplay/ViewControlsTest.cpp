// Turning and pinch zoom: the turn per unit of pointer movement, the pause a second finger gives, the
// field-of-view clamp and the slider that sets the field of view while play is paused.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/RotateWithMouse.h"
#include "game/gameplay/ZoomInZoomOut.h"
#include "game/gameplay/scaleWithSlider.h"

using game::RotateWithMouse;
using game::ZoomInZoomOut;

namespace {

// Checks turning a model about a centre and changing the camera's field of view. Pointer events
// are queued on an Input attached to the world and taken up as Frames steps it, whereas RotateBy
// and Pinch are also called directly to test the arithmetic alone. The fixtures build on each
// other: turning first, then a camera with zoom, then a gameplay controller and a slider, where
// the controller's isPause decides whether the pinch or the slider may act.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct ViewControlsTest : ::testing::Test {
    engine::World world;
    engine::Input input;
    engine::Scene& scene = world.scenes().persistentScene();
    engine::Node* model = scene.CreateRoot("Model");
    engine::Node* centre = scene.CreateRoot("Centre");
    RotateWithMouse* rotation = scene.CreateRoot("Rotate")->AddComponent<RotateWithMouse>();

    ViewControlsTest() {
        input.Attach(world);
        rotation->target = model;
        rotation->objectCenter = centre;
        centre->SetPosition({0.0f, 1.0f, 0.0f});
        // Five units from the centre along z, so a turn has to move the model as well as rotate
        // it; on the centre itself, the position checks would prove nothing.
        model->SetPosition({0.0f, 1.0f, 5.0f});
    }
    // The destructor body runs before the members are destroyed, so world and input both still
    // exist when they are parted.
    ~ViewControlsTest() override { input.Detach(world); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    void Pointer(engine::PointerAction action, int id, glm::vec2 at) { input.Queue({action, id, at, 0}); }
};

TEST_F(ViewControlsTest, OneAxisUnitTurnsAbout4DegreesAroundTheCentre) {
    const float degrees = RotateWithMouse::kRotateSpeed * RotateWithMouse::kDegToRad;
    EXPECT_NEAR(degrees, 4.014f, 1e-3f);
    rotation->RotateBy(1.0f, 0.0f);  // pointer right: the model turns left about the up axis
    const glm::quat yaw = glm::angleAxis(glm::radians(-degrees), glm::vec3(0, 1, 0));
    ExpectNear(model->position(), glm::vec3(0, 1, 0) + yaw * glm::vec3(0, 0, 5));
    EXPECT_NEAR(glm::dot(model->rotation(), yaw), 1.0f, 1e-5f);
    rotation->RotateBy(0.0f, 1.0f);  // then about the world right axis
    const glm::quat pitch = glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
    // The second turn multiplies from the left because it is about the world's axis, not the
    // model's already turned one; yaw * pitch would give another position.
    ExpectNear(model->position(), glm::vec3(0, 1, 0) + pitch * (yaw * glm::vec3(0, 0, 5)));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(model->rotation(), pitch * yaw)), 1.0f, 1e-5f);
}

TEST_F(ViewControlsTest, OneFingerDragTurnsByThePointerAxes) {
    Pointer(engine::PointerAction::Press, 0, {100, 100});
    Frames(1);
    Pointer(engine::PointerAction::Move, 0, {120, 100});  // 20 canvas units: one axis unit
    Frames(1);
    rotation->OnMouseDrag();
    // The same angle as RotateBy(1, 0) gives, written out as a number so that this check doesn't
    // depend on the constants.
    const glm::quat yaw = glm::angleAxis(glm::radians(-4.0142572f), glm::vec3(0, 1, 0));
    ExpectNear(model->position(), glm::vec3(0, 1, 0) + yaw * glm::vec3(0, 0, 5));
}

TEST_F(ViewControlsTest, PausedTurningIgnoresOneFingerDrags) {
    Pointer(engine::PointerAction::Press, 0, {100, 100});
    // This frame has to pass before PauseRotate: the first frame clears isPause, as
    // TurningIsFreeFromTheFirstFrame shows, and would undo the pause.
    Frames(1);
    rotation->PauseRotate(true);
    // 60 and 30 canvas units are 3 and 1.5 axis units, which would plainly move the model if
    // turning weren't paused.
    Pointer(engine::PointerAction::Move, 0, {160, 130});
    Frames(1);
    rotation->OnMouseDrag();
    EXPECT_EQ(model->position(), glm::vec3(0.0f, 1.0f, 5.0f));
    EXPECT_TRUE(rotation->isPause);
}

TEST_F(ViewControlsTest, TwoFingerDragPausesTurningFor200MillisecondsAfterTheLastOne) {
    Pointer(engine::PointerAction::Press, 0, {100, 100});
    Pointer(engine::PointerAction::Press, 1, {300, 100});
    Frames(1);
    rotation->OnMouseDrag();
    EXPECT_TRUE(rotation->isPause);
    EXPECT_EQ(model->position(), glm::vec3(0.0f, 1.0f, 5.0f));
    // 200 ms are 12 frames at 60 a second: still paused after 11, free after the twelfth.
    Frames(11);
    EXPECT_TRUE(rotation->isPause);
    Frames(1);
    EXPECT_FALSE(rotation->isPause);
}

TEST_F(ViewControlsTest, TurningIsFreeFromTheFirstFrame) {
    rotation->isPause = true;
    Frames(1);
    EXPECT_FALSE(rotation->isPause);
}

// Adds a camera and the zoom component that changes its field of view. The turning setup stays in
// the scene but isn't checked here.
struct ZoomTest : ViewControlsTest {
    engine::Camera* camera = scene.CreateRoot("Camera")->AddComponent<engine::Camera>();
    ZoomInZoomOut* zoom = scene.CreateRoot("Zoom")->AddComponent<ZoomInZoomOut>();
    ZoomTest() { zoom->mainCamera = camera; }
};

TEST_F(ZoomTest, FingersCloserZoomOutApartZoomInStillLeaveIt) {
    struct Case {
        glm::vec2 firstDelta, secondDelta;
        float fieldOfView;
    };
    // Fingers at (100, 0) and (300, 0) after moving; zoomModifier = |d1 - d2| x 0.1.
    const Case cases[] = {
        {{10, 0}, {-10, 0}, 42.0f},  // were 220 apart, now 200: out by 2
        {{-10, 0}, {10, 0}, 38.0f},  // were 180 apart: in by 2
        {{5, 5}, {5, 5}, 40.0f},     // moved together: same distance
        {{0, 0}, {0, 0}, 40.0f},
    };
    for (const Case& c : cases) {
        // Set again for each case, since Pinch changes the current value and the results would
        // otherwise add up.
        camera->fieldOfView = 40.0f;
        // Pinch takes positions after the move, so the earlier ones are position minus delta: in
        // the first case 100 - 10 = 90 and 300 + 10 = 310, which are 220 apart.
        zoom->Pinch({100, 0}, c.firstDelta, {300, 0}, c.secondDelta);
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.fieldOfView);
    }
}

TEST_F(ZoomTest, RepeatedPinchesStayWithin10And60Degrees) {
    camera->fieldOfView = 50.0f;
    // Each call closes the fingers from 280 to 200, 8 degrees out, so 50 goes to 58 and then stops
    // at 60; the remaining calls check that it stays there.
    for (int i = 0; i < 20; ++i) zoom->Pinch({100, 0}, {40, 0}, {300, 0}, {-40, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, ZoomInZoomOut::kMaxFieldOfView);
    // 8 degrees in per call: 50 degrees down to the minimum are used up by the seventh call.
    for (int i = 0; i < 20; ++i) zoom->Pinch({100, 0}, {-40, 0}, {300, 0}, {40, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, ZoomInZoomOut::kMinFieldOfView);
}

TEST_F(ZoomTest, APinchGestureZoomsOutWhenTheFingersClose) {
    camera->fieldOfView = 45.0f;
    input.QueuePinch({540, 960}, 0.5f, 10, 400.0f);
    // More frames than the 10 of movement, which leaves room for the fingers to go down and lift.
    Frames(14);
    // 200 canvas units closed over 10 frames, 10 per finger each frame: 2 degrees a frame, clamped at 60;
    // opening them again zooms in by as much, clamped at 10.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    // Starts close enough to the limit to need the clamp: 25 - 20 would be 5.
    camera->fieldOfView = 25.0f;
    input.QueuePinch({540, 960}, 1.5f, 10, 400.0f);
    Frames(14);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 10.0f);
}

TEST_F(ZoomTest, OneFingerNeverZooms) {
    camera->fieldOfView = 45.0f;
    Pointer(engine::PointerAction::Press, 0, {100, 100});
    Frames(1);
    Pointer(engine::PointerAction::Move, 0, {400, 100});
    Frames(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
}

// With the gameplay controller in the scene: zoom works only while play runs, the slider only while it is
// paused.
struct PausedViewTest : ZoomTest {
    game::GamePlayController* controller = nullptr;
    game::CameraFollow* rig = scene.CreateRoot("Rig")->AddComponent<game::CameraFollow>();
    engine::Slider* slider = nullptr;
    game::scaleWithSlider* fovSlider = nullptr;

    PausedViewTest() {
        // The same camera the zoom changes, so pinch and slider both write one field of view.
        rig->Camera = camera;
        engine::Node* node = scene.CreateRoot("GamePlayController");
        // Inactive while the component is added, so that _cameraFollow is set before the node
        // becomes active.
        node->SetActive(false);
        controller = node->AddComponent<game::GamePlayController>();
        controller->_cameraFollow = rig;
        node->SetActive(true);
        engine::Node* sliderNode = scene.CreateRoot("Slider");
        // Left inactive: the tests enable it themselves, because enabling is what moves the slider
        // to its maximum.
        sliderNode->SetActive(false);
        slider = sliderNode->AddComponent<engine::Slider>();
        slider->SetRange(10.0f, 60.0f);
        slider->SetValue(30.0f);
        fovSlider = sliderNode->AddComponent<game::scaleWithSlider>();
        fovSlider->slider = slider;
        // The start values 30 and 45 and the maximum 60 all differ, so a check can tell which one
        // ended up where.
        fovSlider->scale = 45.0f;
    }
};

TEST_F(PausedViewTest, PausedPlayStopsThePinch) {
    camera->fieldOfView = 40.0f;
    controller->isPause = true;
    // Unpaused, this pinch would add 20 degrees and take the camera from 40 to 60.
    input.QueuePinch({540, 960}, 0.5f, 10, 400.0f);
    Frames(14);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(PausedViewTest, SliderGoesToItsMaximumAndScaleKeepsItsStartUntilTheSliderMoves) {
    slider->node()->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    // The first move to the maximum doesn't reach scale; changes of the slider after that do.
    EXPECT_FLOAT_EQ(fovSlider->scale, 45.0f);
    slider->SetValue(20.0f);
    EXPECT_FLOAT_EQ(fovSlider->scale, 20.0f);
    fovSlider->SetSlider(35.0f);
    EXPECT_FLOAT_EQ(slider->value(), 35.0f);
    EXPECT_FLOAT_EQ(fovSlider->scale, 35.0f);
    // Enabled again: the move to the maximum now reaches scale through the listener it already has.
    slider->node()->SetActive(false);
    slider->node()->SetActive(true);
    EXPECT_FLOAT_EQ(fovSlider->scale, 60.0f);
    // Enabling a second time must not add a second listener.
    EXPECT_EQ(slider->onValueChanged.size(), 1u);
}

TEST_F(PausedViewTest, SliderSetsTheRigCameraOnlyWhilePlayIsPaused) {
    slider->node()->SetActive(true);
    slider->SetValue(25.0f);
    // Set apart from the slider's 25, so that a write by the slider would show.
    camera->fieldOfView = 60.0f;
    controller->isPause = false;
    Frames(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    controller->isPause = true;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 25.0f);
}

}  // namespace
