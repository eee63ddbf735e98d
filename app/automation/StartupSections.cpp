// Null once the start-up scene is gone: everything it shows ends with it.
#include "app/automation/StartupSections.h"

#include <cstddef>

#include <nlohmann/json.hpp>

#include "app/automation/StateDump.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/MenuController.h"
#include "game/startup/UIPopupAgeSelect.h"

namespace app {
namespace {

// Reports the state of the loading screen by reading it, without changing anything. DumpStartup
// searches for the MenuController afresh on each dump, then combines its own values with the path
// as text from PathName and the age popup's state from Gate. Null stands for absence at two
// levels: the whole section without a menu, or just the gate entry without a visible popup.
const char* PathName(game::MenuController::Path path) {
    switch (path) {
        case game::MenuController::Path::FirstRun:
            return "first-run";
        case game::MenuController::Path::LaterRun:
            return "later-run";
        case game::MenuController::Path::Opening:
            break;
    }
    // Opening arrives here through its break. With no default case, a compiler can warn when a new
    // path is not handled.
    return "opening";
}

game::MenuController* FindMenu(engine::World& world) {
    engine::Scene* scene = world.scenes().GetSceneByBuildIndex(game::kStartupSceneIndex);
    if (!scene) return nullptr;
    // Roots are searched in order and the first menu found is used.
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        if (auto* menu = scene->root(i)->GetComponentInChildren<game::MenuController>(true)) return menu;
    return nullptr;
}

nlohmann::json Gate(const game::MenuController& menu) {
    const game::UIPopupAgeSelect* gate = menu._popupAgeSelect.get();
    if (!gate || !gate->node()->activeInHierarchy()) return nullptr;
    const engine::Node* buttons = gate->_btnContainer.get();
    const engine::Toggle* agree = gate->_toggleAgree.get();
    // nlohmann makes an object from a list of pairs that each begin with a string. Missing buttons
    // or a missing toggle read as false, not null.
    return {{"year", gate->_currentYear},
            {"countdown", gate->countdown()},
            {"cycles", gate->cycles()},
            {"buttons", buttons && buttons->activeInHierarchy()},
            {"agree", agree && agree->isOn()}};
}

nlohmann::json DumpStartup(engine::World& world) {
    game::MenuController* menu = FindMenu(world);
    if (!menu) return nullptr;
    // hasSaves is tested first so that saves() is not called without a store; false therefore also
    // covers a run with no store.
    const bool saved = world.hasSaves() && world.saves().Load<bool>(game::MenuController::KeyFirstTime, false);
    return {{"path", PathName(menu->path())},
            {"firstTimeSaved", saved},
            {"topBar", menu->topBarText()},
            {"fill", menu->loadingFill()},
            {"gate", Gate(*menu)},
            {"appOpenRequested", menu->appOpenRequested()},
            {"sceneSwitch", menu->sceneSwitchRequested()}};
}

}  // namespace

void AddStartupSections(StateDump& dump) {
    dump.Add("startup", DumpStartup);
}

}  // namespace app
