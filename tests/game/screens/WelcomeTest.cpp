// The welcome scene: its screen builds the game scene during its wait and lets it in at the end, and
// the sound controller is there from the first scene on, the same one in the game scene.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/audio/SettingController.h"
#include "game/audio/SoundController.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/screens/PopupWellCome.h"

namespace {

using gameplay_test::GameplayWorld;

// A world that starts at the welcome scene, with its services held beside it. The order of the
// members matters: prefs is bound to the store, and the world takes pointers to all of these, so
// it is declared last and destroyed first.
struct WelcomeWorld {
    std::unique_ptr<engine::SaveStore> saves = engine::SaveStore::Open(":memory:");
    engine::PrefStore prefs{*saves};
    engine::Resources resources{gameplay_test::SourceDir() / "content"};
    engine::Platform platform;
    std::unique_ptr<engine::World> world;

    WelcomeWorld() {
        platform.SetHeadless(true);
        world = std::make_unique<engine::World>(
            engine::WorldServices{nullptr, saves.get(), &prefs, &resources, &platform, 1});
        // The scenes have to be registered before one can be loaded by its index.
        game::RegisterGameScenes(world->scenes());
        world->scenes().LoadScene(game::kWelcomeSceneIndex);
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest whole step, so 8.3 s runs 498 steps even if the product
        // lands a hair below 498.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world->Step(1.0 / 60.0);
    }
    bool GameSceneIn() const { return world->scenes().GetSceneByBuildIndex(game::kGameSceneIndex) != nullptr; }
};

TEST(WelcomeTest, TheGameSceneIsBuiltDuringTheWaitAndComesInAtItsEnd) {
    WelcomeWorld w;
    w.Seconds(0.5);
    auto* welcome = w.world->FindObjectOfType<game::PopupWellCome>();
    ASSERT_TRUE(welcome);
    ASSERT_TRUE(welcome->gameSceneLoad());
    EXPECT_FLOAT_EQ(welcome->gameSceneLoad()->progress(), 0.9f);  // built, held back
    EXPECT_FALSE(w.GameSceneIn());
    // This brings the clock to 8.8 s with the game scene still out; the next half second ends at
    // 9.3 s, so the change must fall between the two.
    w.Seconds(8.3);
    EXPECT_FALSE(w.GameSceneIn());
    w.Seconds(0.5);
    EXPECT_TRUE(w.GameSceneIn());
    EXPECT_FALSE(w.world->scenes().GetSceneByBuildIndex(game::kWelcomeSceneIndex));
}

TEST(WelcomeTest, TheSoundControllerIsThereFromTheFirstSceneOn) {
    WelcomeWorld w;
    w.Seconds(0.1);
    game::SoundController* first = game::SoundController::I();
    ASSERT_TRUE(first);
    // At 10.1 s in all the game scene has replaced the welcome scene, so the pointer compared
    // below must have survived that change.
    w.Seconds(10.0);
    ASSERT_TRUE(w.GameSceneIn());
    EXPECT_EQ(game::SoundController::I(), first);
    int controllers = 0;
    // Equal pointers alone would not reveal a second controller brought in by the game scene, so
    // the live ones are counted too.
    w.world->ForEachLiveComponent([&](engine::Component* c) {
        controllers += dynamic_cast<game::SoundController*>(c) ? 1 : 0;
        return true;
    });
    EXPECT_EQ(controllers, 1);
}

// The glyphs are compared only with each other, so the test depends on no particular icon; the
// second press must restore the first one.
TEST(WelcomeTest, TheVibrationSwitchShowsADistinctOffGlyph) {
    GameplayWorld g;
    g.Open(game::TypeModel::Flag_USA);
    g.Step();
    game::SettingController* settings = g.screen()->SettingController.get();
    const std::string on = settings->iconHaptic->text.value();
    settings->EventBtnHaptic();
    const std::string off = settings->iconHaptic->text.value();
    EXPECT_NE(on, off);
    settings->EventBtnHaptic();
    EXPECT_EQ(settings->iconHaptic->text.value(), on);
}

}  // namespace
