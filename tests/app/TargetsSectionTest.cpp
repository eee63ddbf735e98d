// The dump's list of pressable controls: what a program clicking the real window relies on to find where to
// click, so a covered, hidden or switched-off control must not look clickable, and window pixels must be right.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/automation/StateDump.h"
#include "app/frontend/FrontEndCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestWorld.h"

namespace {

nlohmann::json Find(const nlohmann::json& targets, const std::string& name) {
    for (const auto& t : targets)
        if (t["name"] == name) return t;
    return nullptr;
}

TEST(TargetsSection, ListsWhatAPressReachesWithItsWindowPixels) {
    // A half-size window: canvas units are two pixels' worth.
    testing_support::UiTestWorld ui({540, 960});
    auto button = [&](const std::string& name, glm::vec2 at) {
        engine::Image* face = ui.Panel(ui.canvas, name, at, {200, 100});
        return face->node()->AddComponent<engine::Button>();
    };
    button("Open", {-300, 600});
    button("Covered", {0, 0});
    ui.Panel(ui.canvas, "Cover", {0, 0}, {400, 400});   // drawn later, so on top, and takes no press itself
    button("Hidden", {300, -600})->node()->SetActive(false);
    button("Locked", {-300, -600})->interactable = false;

    app::StateDump dump;
    app::AddFrontEndSections(dump);
    const nlohmann::json targets = dump.Build(ui.world)["targets"];

    const nlohmann::json open = Find(targets, "Open");
    ASSERT_TRUE(open.is_object());
    EXPECT_TRUE(open["reachable"]);
    // Centre (540-300, 960-600) from the top-left, 200x100 units: (140, 310) in canvas units, half that in pixels.
    EXPECT_EQ(open["rect"], (nlohmann::json{140, 310, 200, 100}));
    EXPECT_EQ(open["window"], (nlohmann::json{70, 155, 100, 50}));

    const nlohmann::json covered = Find(targets, "Covered");
    ASSERT_TRUE(covered.is_object());
    EXPECT_FALSE(covered["reachable"]);

    EXPECT_TRUE(Find(targets, "Hidden").is_null());
    EXPECT_TRUE(Find(targets, "Locked").is_null());
    EXPECT_TRUE(Find(targets, "Cover").is_null());
}

}  // namespace
