// A fresh world with one loaded scene and a root canvas on a 1080x1920 screen (one pixel per canvas unit),
// with input and the UI raycaster attached: what the UI and input tests build on.
#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"

namespace testing_support {

struct UiTestWorld {
    engine::Platform platform;
    engine::World world;
    engine::Input input;
    engine::UiRaycaster raycaster;
    engine::Node* canvas = nullptr;

    explicit UiTestWorld(glm::ivec2 screen = {1080, 1920}) : world(Services(platform, screen)) {
        world.scenes().Register(0, "Ui", [](engine::Scene&) {});
        world.scenes().LoadScene(0);
        canvas = world.scenes().GetSceneByBuildIndex(0)->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        input.Attach(world);
        input.SetRaycaster(&raycaster);
    }
    ~UiTestWorld() { input.Detach(world); }

    // A child with a rect at a fixed size, anchored at the parent's centre, at `position`.
    engine::RectTransform* Rect(engine::Node* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        engine::Node* n = parent->CreateChild(name);
        auto* rt = n->AddComponent<engine::RectTransform>();
        rt->Place(glm::vec2(0.5f), position, size);
        return rt;
    }
    // The same with a plain image on it (a raycast target).
    engine::Image* Panel(engine::Node* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        return Rect(parent, name, position, size)->node()->AddComponent<engine::Image>();
    }

    void Press(glm::vec2 p, int id = 0) { input.Queue({engine::PointerAction::Press, id, p, 0}); }
    void Move(glm::vec2 p, int id = 0) { input.Queue({engine::PointerAction::Move, id, p, 0}); }
    void Release(glm::vec2 p, int id = 0) { input.Queue({engine::PointerAction::Release, id, p, 0}); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step();
    }

private:
    static engine::WorldServices Services(engine::Platform& platform, glm::ivec2 screen) {
        platform.SetScreenSize(screen);
        engine::WorldServices s;
        s.platform = &platform;
        return s;
    }
};

}  // namespace testing_support
