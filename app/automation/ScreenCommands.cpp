// `show` activates the popup before setting it up, as a screen would, so that its own OnEnable runs first: the
// unlock popup gets a fixed price and no tile (an unlock then only closes it), the daily popup needs nothing.
#include "app/automation/ScreenCommands.h"
#include "app/automation/GameSceneLookup.h"

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/automation/CommandRegistry.h"
#include "app/automation/StateDump.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "game/data/TypeCatergory.h"
#include "game/data/TypeModel.h"
#include "game/audio/PopupSetting.h"
#include "game/gameplay/ProcessController.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/ListModel.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupDaily.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/screens/PopupUnLock.h"
#include "game/screens/PrefabItemModel.h"

namespace app {
namespace {

constexpr std::array<std::string_view, 2> kShowable = {"PopupUnLock", "PopupDaily"};
constexpr int kUnlockPrice = 200;  // the price the unlock popup shows when a script opens it

std::string CheckShow(const ScriptLine& line) {
    if (auto e = ExpectArgCount(line, 1, 1); !e.empty()) return e;
    for (std::string_view name : kShowable)
        if (line.args[0] == name) return "";
    return "'" + line.args[0] + "' cannot be shown: NAME is PopupUnLock or PopupDaily";
}

CommandOutcome RunShow(ScriptContext& ctx, const ScriptLine& line) {
    if (line.args[0] == "PopupUnLock") {
        game::PopupUnLock* popup = FindInGameScene<game::PopupUnLock>(ctx.world);
        if (!popup) return CommandOutcome::Fail(1, "the game scene is not loaded: there is no PopupUnLock");
        popup->node()->SetActive(true);
        popup->SetUp(kUnlockPrice, nullptr, game::TypeModel::None);
    } else {
        game::PopupDaily* popup = FindInGameScene<game::PopupDaily>(ctx.world);
        if (!popup) return CommandOutcome::Fail(1, "the game scene is not loaded: there is no PopupDaily");
        popup->node()->SetActive(true);
    }
    return CommandOutcome::Wait(1);
}

void AddTiles(const game::PopupChooseModelShared& screen, nlohmann::json& tiles) {
    for (const auto& [type, ref] : screen.DictPrefabItemModels) {
        const game::PrefabItemModel* tile = ref.get();
        if (!tile) continue;
        const game::ProcessController* bar = tile->ProcessController.get();
        const engine::Node* done = tile->ImgDone.get();
        tiles[std::string(game::NameOf(type))] = {{"fill", bar ? bar->FillAmount : 0.0f},
                                                  {"revealed", tile->revealed()},
                                                  {"done", done && done->activeSelf()}};
    }
}

// The list a player sees (a ball category's name, "Brick" for the brick list, or null) and the scrolling view
// in sight: that list's, or the category grid's while the ball screen shows no list.
struct OpenView {
    nlohmann::json list;
    engine::ScrollView* scroll = nullptr;
};

OpenView FindOpenView(engine::World& world) {
    if (game::PopupChooseModelBrick* brick = FindInGameScene<game::PopupChooseModelBrick>(world))
        if (brick->node()->activeInHierarchy()) return {"Brick", brick->myScrollRect.get()};
    game::PopupChooseModelBall* ball = FindInGameScene<game::PopupChooseModelBall>(world);
    if (!ball || !ball->node()->activeInHierarchy()) return {};
    for (const auto& [category, list] : ball->DictPrefabListModel)
        if (const game::ListModel* l = list.get(); l && l->node()->activeInHierarchy())
            return {std::string(game::NameOf(category)), l->myScrollRect.get()};
    return {nullptr, ball->myScrollRect.get()};
}

// The vertical scrollbar of the view in sight: shown, size (the visible share) and value (1 at the top).
nlohmann::json Scrollbar(const engine::ScrollView* scroll) {
    const engine::Scrollbar* bar = scroll ? scroll->verticalScrollbar : nullptr;
    if (!bar) return nullptr;
    return {{"shown", bar->node()->activeSelf()}, {"size", bar->size()}, {"value", bar->value()},
            {"scrolls", scroll->vertical}};
}

// The in-game background as the player sees it (the colour button's swatch), or null before the in-game screen
// has started.
nlohmann::json Background(engine::World& world) {
    const game::PopupUIGamePlay* screen = FindInGameScene<game::PopupUIGamePlay>(world);
    const engine::Image* swatch = screen ? screen->imgBG.get() : nullptr;
    if (!swatch) return nullptr;
    const glm::vec4 c = swatch->color;
    return {c.r, c.g, c.b, c.a};
}

// Each settings switch as drawn: on while its "off" overlay is hidden. Null while the popup is closed, as its
// overlays are only brought up to date with the saves when it opens.
nlohmann::json Switches(engine::World& world) {
    const game::PopupSetting* popup = FindInGameScene<game::PopupSetting>(world);
    if (!popup || !popup->node()->activeInHierarchy()) return nullptr;
    const auto on = [](const engine::Ref<engine::Node>& off) { return !(off.get() && off->activeSelf()); };
    return {{"music", on(popup->_tonggleOffMusic)},
            {"sound", on(popup->_tonggleOffSound)},
            {"vibration", on(popup->_tonggleOffVibration)}};
}

nlohmann::json DumpScreens(engine::World& world) {
    if (!world.scenes().GetSceneByBuildIndex(game::kGameSceneIndex)) return nullptr;
    nlohmann::json tiles = nlohmann::json::object();
    if (auto* ball = FindInGameScene<game::PopupChooseModelBall>(world)) AddTiles(*ball, tiles);
    if (auto* brick = FindInGameScene<game::PopupChooseModelBrick>(world)) AddTiles(*brick, tiles);
    const OpenView open = FindOpenView(world);
    return {{"tiles", tiles}, {"openList", open.list}, {"scrollbar", Scrollbar(open.scroll)},
            {"gold", game::PopupUnLock::Balance(world)},
            {"background", Background(world)},
            {"switches", Switches(world)}};
}

}  // namespace

void AddScreenCommands(CommandRegistry& registry) {
    registry.Add({"show", "show NAME", CheckShow, RunShow});
}

void AddScreenSections(StateDump& dump) {
    dump.Add("screens", DumpScreens);
}

}  // namespace app
