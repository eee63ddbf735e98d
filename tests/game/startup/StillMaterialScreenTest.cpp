// A later run's material screen left alone: once what comes by itself has come (the daily gift and its second
// button), its frames change nothing that could be drawn, so the renderer builds no list for them.
#include <gtest/gtest.h>

#include <string>

#include "StartupTestWorld.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace {

using startup_test::Installation;
using startup_test::StartupWorld;

bool ActiveInGame(StartupWorld& w, const std::string& name) {
    engine::Scene* scene = w.world().scenes().GetSceneByBuildIndex(game::kGameSceneIndex);
    for (std::size_t i = 0; scene && i < scene->rootCount(); ++i) {
        engine::Node* found = scene->root(i)->FindInDescendants(name);
        if (found && found->activeInHierarchy()) return true;
    }
    return false;
}

TEST(StillMaterialScreenTest, BuildsNoFrameOnceTheDailyGiftIsUp) {
    Installation install;
    install.saves->Save(game::MenuController::KeyFirstTime, true);
    StartupWorld w(install);
    engine::Renderer renderer(nullptr);
    renderer.Attach(w.world());
    constexpr float kAspect = 1080.0f / 1920.0f;
    ASSERT_GT(w.StepUntil([&] { return ActiveInGame(w, "PopupChooseMateralModel"); }, 15), 0);
    ASSERT_GT(w.StepUntil([&] { return ActiveInGame(w, "BtnNoThank"); }, 10), 0);
    w.Seconds(1);  // the button's own motion runs out
    for (int i = 0; i < 10 && renderer.PrepareIfChanged(w.world(), kAspect); ++i) {
    }
    int built = 0;
    for (int frame = 0; frame < 180; ++frame) {
        w.Step();
        built += renderer.PrepareIfChanged(w.world(), kAspect) ? 1 : 0;
    }
    EXPECT_EQ(built, 0) << "of 180 frames on a screen where nothing moves";
    renderer.Detach(w.world());
}

}  // namespace
