// `open` waits a frame after loading the game scene, so that the progress record has been read from the store
// before the pick looks for the model's entry: picking earlier would make a fresh record and save it over the
// player's progress.
#include "app/automation/GameplayCommands.h"
#include "app/automation/GameSceneLookup.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/automation/CommandRegistry.h"
#include "app/automation/StateDump.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "game/data/TypeModel.h"
#include "game/gameplay/ButtonCooldown.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/ColorBucketController.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ItemColorBucket.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/PartTheModel.h"
#include "game/gameplay/ProcessGamePlay.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/CooldownLook.h"
#include "game/screens/PopupChooseMateralModel.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/screens/PopupWellCome.h"

namespace app {
namespace {

// Plays the game from a script: opens a model the way the selection screens do, touches its
// surface and reports the gameplay state as JSON. `hold`, `drag` and a bare `tap` share Touch,
// which takes its point from SurfacePoint, queues the pointer actions and returns a wait that
// lasts past the release. They need an open model, so `open` has to come first. Objects of the
// scene are looked up when a command or dump runs, and each lookup may find nothing.
constexpr int kDragFrames = 10;

// The controller of the loaded game scene, awake or still waiting for its first model.
game::GamePlayController* FindController(engine::World& world) {
    // Null while the game scene is not loaded. A controller that is found may still be inactive,
    // so callers that need an open model also test isActiveAndEnabled().
    return FindInGameScene<game::GamePlayController>(world);
}

std::string CheckType(const ScriptLine& line) {
    if (auto e = ExpectArgCount(line, 1, 1); !e.empty()) return e;
    auto type = game::TypeModelFromName(line.args[0]);
    // None is refused although it is a value of the enum, since it names no model to pick. RunOpen
    // relies on this check when it dereferences the same lookup.
    if (!type || *type == game::TypeModel::None)
        return "'" + line.args[0] + "' is not a model (a TypeModel name)";
    return "";
}

// What a pick does: the material button of the model's material, then the pick of its tile.
CommandOutcome Pick(engine::World& world, game::TypeModel type) {
    game::GamePlayController* controller = FindController(world);
    auto* materials = FindInGameScene<game::PopupChooseMateralModel>(world);
    if (!controller || !materials)
        return CommandOutcome::Fail(1, "the game scene has no gameplay controller");
    // An active controller is taken as the sign of an open model, and a second pick on top of it
    // is refused before any screen is touched.
    if (controller->isActiveAndEnabled())
        return CommandOutcome::Fail(1, "a model is open already; go back to the selection screens first");
    // Stays false when the screen for the material is missing as well as when its PickModel
    // refuses, so both end in the same failure below.
    bool picked = false;
    auto* ball = FindInGameScene<game::PopupChooseModelBall>(world);
    auto* brick = FindInGameScene<game::PopupChooseModelBrick>(world);
    // A player reaches a model's screen from the material screen, so the other material's screen is never up.
    if (game::MaterialOf(type) == game::ModelMaterial::Brick) {
        // The order follows a player's path: the other material's screen is hidden, the material
        // button is pressed, and only then is the tile picked.
        if (ball) ball->node()->SetActive(false);
        materials->OnClickBtnMagnetBrick();
        if (brick) picked = brick->PickModel(type);
    } else {
        // Any material other than Brick takes this path, so a new material would need its own
        // branch.
        if (brick) brick->node()->SetActive(false);
        materials->OnClickBtnMagnetBall();
        if (ball) picked = ball->PickModel(type);
    }
    if (!picked)
        return CommandOutcome::Fail(1,
                                    "the model " + std::string(game::NameOf(type)) + " could not be opened");
    // Leaves one frame between the pick and the next command. When the pick runs as the follow-up
    // of a scene load, this outcome is dropped.
    return CommandOutcome::Wait(1);
}

CommandOutcome RunOpen(ScriptContext& ctx, const ScriptLine& line) {
    const game::TypeModel type = *game::TypeModelFromName(line.args[0]);
    // With the scene already loaded the pick happens at once and its outcome is returned, so a
    // failure here reaches the script's result.
    if (ctx.world.scenes().GetSceneByBuildIndex(game::kGameSceneIndex)) return Pick(ctx.world, type);
    // The welcome screen holds the game scene back while its bar fills: it is let in rather than loaded
    // a second time behind the held one.
    if (game::PopupWellCome* welcome = ctx.world.FindObjectOfType<game::PopupWellCome>())
        welcome->LetGameSceneIn();
    else
        ctx.world.scenes().LoadScene(game::kGameSceneIndex);
    // The follow-up runs after this function has returned, so it captures the world's address and
    // a copy of the type and needs neither the context nor the line.
    engine::World* world = &ctx.world;
    // The pick's own outcome cannot be returned from here: a failure is written to the log.
    return CommandOutcome::Wait(1, [world, type] { Pick(*world, type); });
}

// The middle of the touch surface on the canvas, or nothing when no model is open.
std::optional<glm::vec2> SurfacePoint(engine::World& world, std::string& error) {
    // Each step passes a null on to the next, so a missing controller, screen or surface ends as
    // one null `surface` and one test covers them all.
    game::GamePlayController* controller = FindController(world);
    game::PopupUIGamePlay* screen = controller ? controller->UIGamePlay.get() : nullptr;
    engine::Node* surface = screen ? screen->InputController.get() : nullptr;
    if (!controller || !controller->isActiveAndEnabled() || !surface || !surface->activeInHierarchy()) {
        error = "no model is open: there is no touch surface to touch (open one first)";
        return std::nullopt;
    }
    // The layout is brought up to date first, so that the rectangle read below includes changes
    // made since the last one.
    engine::UiTree::LayoutAll(world);
    return surface->GetComponent<engine::RectTransform>()->canvasRect().center();
}

// Queues a whole gesture at once: a move and a press now, the moves of a drag over the following
// frames, then the release. `holdFrames` counts only when there is no drag; a drag sets its own
// length.
CommandOutcome Touch(ScriptContext& ctx, long holdFrames, glm::vec2 drag) {
    engine::Input* input = engine::Input::Of(ctx.world);
    if (!input) return CommandOutcome::Fail(1, "this run has no input attached");
    std::string error;
    auto at = SurfacePoint(ctx.world, error);
    if (!at) return CommandOutcome::Fail(1, error);
    // The pointer is moved to the point before it is pressed there, so the press does not come
    // from wherever an earlier gesture ended.
    input->Queue({engine::PointerAction::Move, 0, *at, 0});
    input->Queue({engine::PointerAction::Press, 0, *at, 0});
    glm::vec2 end = *at;
    if (drag != glm::vec2(0.0f)) {
        for (int k = 1; k <= kDragFrames; ++k) {
            // Each position is computed from the start, not from the previous one, so rounding
            // does not add up and the last step lands on the full drag. For a drag of 200 to the
            // right the offsets are 20, 40 and so on up to 200.
            end = *at + drag * (static_cast<float>(k) / kDragFrames);
            input->QueueLater({engine::PointerAction::Move, 0, end, 0}, k);
        }
        // The release comes one frame after the last move: with 10 moves it is queued for frame 11
        // and the command waits 12.
        holdFrames = kDragFrames + 1;
    }
    // `end` is the last point of a drag, or the starting point when nothing moved, so the release
    // happens where the pointer is. The cast to int is within range: the longest hold, 3600 s, is
    // 216000 frames.
    input->QueueLater({engine::PointerAction::Release, 0, end, 0}, static_cast<int>(holdFrames));
    // One frame more than the release needs, so that it has been handled when the next command
    // starts. `hold 0.5` releases after 30 frames and waits 31.
    return CommandOutcome::Wait(holdFrames + 1);
}

std::string CheckHoldSeconds(const ScriptLine& line) {
    if (auto e = ExpectArgCount(line, 1, 1); !e.empty()) return e;
    double s = 0;
    if (!ParseNumber(line.args[0], s) || s <= 0 || s > 3600)
        return "SECONDS must be a number above 0 (at most 3600)";
    return "";
}

// Both numbers may be negative; the limit applies to the size of each one separately, not to the
// length of the drag.
std::string CheckDrag(const ScriptLine& line) {
    if (auto e = ExpectArgCount(line, 2, 2); !e.empty()) return e;
    double x = 0, y = 0;
    if (!ParseNumber(line.args[0], x) || !ParseNumber(line.args[1], y)) return "DX and DY must be numbers";
    if (std::abs(x) > 4000 || std::abs(y) > 4000) return "DX and DY must lie within 4000 canvas units";
    return "";
}

// The shown buckets in row order; a bucket stands for the colour key of its place in the row.
nlohmann::json DumpBucketRow(const game::GamePlayController& c) {
    // Made an array explicitly, because a default JSON value is null: with no bucket shown the
    // dump has [] here.
    nlohmann::json row = nlohmann::json::array();
    const game::PopupUIGamePlay* screen = c.UIGamePlay.get();
    const game::ColorBucketController* buckets = screen ? screen->colorBucketController.get() : nullptr;
    if (!buckets) return row;
    // `key` also counts hidden buckets, while the output leaves them out. With places 0 and 2
    // shown, the second entry has index 1 but Number 2.
    for (std::size_t key = 0; key < buckets->ColorBucket.size(); ++key) {
        const game::ItemColorBucket* bucket = buckets->ColorBucket[key].get();
        if (!bucket || !bucket->node()->activeSelf()) continue;
        row.push_back({{"Number", key},
                       {"Quantity", bucket->Quantity},
                       {"picked", c.itemColorBucketChoose.get() == bucket}});
    }
    return row;
}

nlohmann::json DumpGameplay(engine::World& world) {
    game::GamePlayController* c = FindController(world);
    // Without a controller the whole section is null, so an expectation on any value below it
    // fails as missing.
    if (!c) return nullptr;
    nlohmann::json out;
    out["active"] = c->isActiveAndEnabled();
    game::ModelController* model = c->model.get();
    out["model"] =
        model ? nlohmann::json{{"type", std::string(game::NameOf(model->type))}, {"isDone", model->isDone}}
              : nlohmann::json(nullptr);
    // Null until a part has been chosen, which keeps "no part" apart from part 0.
    out["currentPart"] =
        c->dataPartChoose ? nlohmann::json(c->dataPartChoose->IndexPartChoose) : nlohmann::json(nullptr);
    // Empty references are skipped, so an index in this array can be lower than the part's index
    // in PartTheModelList. A part without data is listed with IsShow false.
    nlohmann::json parts = nlohmann::json::array();
    if (model)
        for (const auto& ref : model->PartTheModelList)
            if (const game::PartTheModel* part = ref.get())
                parts.push_back({{"typePart", part->typePart},
                                 {"quantityMarblesUncolor", part->quantityMarblesUncolor},
                                 {"IsShow", part->_data && part->_data->IsShow}});
    out["parts"] = parts;
    // Number is the bucket's own field here, whereas in `buckets` it is the place in the row.
    const game::ItemColorBucket* bucket = c->itemColorBucketChoose.get();
    out["bucket"] = bucket ? nlohmann::json{{"Number", bucket->Number}, {"Quantity", bucket->Quantity}}
                           : nlohmann::json(nullptr);
    out["buckets"] = DumpBucketRow(*c);
    out["flags"] = {{"isAutoFill", c->isAutoFill},
                    {"isPause", c->isPause},
                    {"isTest", c->isTest},
                    {"isLockButton", c->isLockButton},
                    {"isIsPlay", c->isIsPlay},
                    {"isPauseAutoFill", c->isPauseAutoFill},
                    {"isPauseAutoFillWhenShowPopupRatting", c->isPauseAutoFillWhenShowPopupRatting}};
    if (const game::ButtonCooldown* button = c->BtnAutoFillTestOn.get()) {
        // The look is a separate component and may be absent; `caption` is then false.
        const auto* look = button->node()->GetComponent<game::CooldownLook>();
        out["autoFillButton"] = {{"isCooldown", button->isCooldown},
                                 {"cooldownTimer", button->cooldownTimer},
                                 {"tapsBlocked", button->TapsBlocked()},
                                 {"caption", look && look->captionShown()}};
    } else {
        out["autoFillButton"] = nullptr;
    }
    out["ballsInFlight"] = c->ballsInFlight();
    out["launches"] = c->launchCount();
    if (const game::ProcessGamePlay* bar = c->Process.get()) {
        // A bar without a label still reports its numbers, with an empty text for the label.
        const engine::Label* label = bar->txtProcess.get();
        out["progress"] = {{"FillAmount", bar->FillAmount},
                           {"number", bar->number},
                           {"label", label ? label->text.value() : ""}};
    } else {
        out["progress"] = nullptr;
    }
    // Only the Ball material reports the controller's value; for any other the entry is 0.
    out["nextSpawnPoint"] = c->_modelMaterial == game::ModelMaterial::Ball ? c->idPostionColorMaskInit : 0;
    // The rig and its camera may each be missing, and either case gives null.
    const game::CameraFollow* rig = c->_cameraFollow.get();
    const engine::Camera* camera = rig ? rig->Camera.get() : nullptr;
    out["fieldOfView"] = camera ? nlohmann::json(camera->fieldOfView.value()) : nlohmann::json(nullptr);
    return out;
}

}  // namespace

// Must run after any other code that registers a `tap`, because it wraps the one it finds at this
// moment.
void AddGameplayCommands(CommandRegistry& registry) {
    registry.Add({"open", "open TYPE_MODEL", CheckType, RunOpen});
    registry.Add({"hold", "hold SECONDS", CheckHoldSeconds, [](ScriptContext& ctx, const ScriptLine& line) {
                      double s = 0;
                      ParseNumber(line.args[0], s);
                      // At least one frame, so that the release comes after the press: 0.005 s
                      // rounds to 0 frames and is raised to 1.
                      return Touch(ctx, std::max(1L, std::lround(s * kFramesPerSecond)), glm::vec2(0.0f));
                  }});
    registry.Add({"drag", "drag DX DY", CheckDrag, [](ScriptContext& ctx, const ScriptLine& line) {
                      double x = 0, y = 0;
                      ParseNumber(line.args[0], x);
                      ParseNumber(line.args[1], y);
                      // Script coordinates grow downwards; the canvas's grow upwards.
                      return Touch(ctx, 0, glm::vec2(static_cast<float>(x), -static_cast<float>(y)));
                  }});
    // A bare `tap` touches the surface; with arguments it is whatever `tap` was before (the front end's).
    CommandSpec before;
    // Copied, not kept as a pointer, because the entry it points to belongs to the registry and
    // the same name is registered again below. The lambdas hold their own copies, so the earlier
    // command stays callable.
    if (const CommandSpec* existing = registry.Find("tap")) before = *existing;
    // The earlier usage is joined on: "tap NAME" becomes "tap | tap NAME".
    CommandSpec tap{"tap", before.usage.empty() ? "tap" : "tap | " + before.usage,
                    [before](const ScriptLine& line) {
                        if (line.args.empty()) return std::string();
                        // With no earlier command, arguments have no meaning, and asking for
                        // exactly zero of them yields the error message.
                        if (!before.check && !before.run) return ExpectArgCount(line, 0, 0);
                        // An empty std::function throws when called, so a command without a check
                        // is taken to accept its arguments.
                        return before.check ? before.check(line) : std::string();
                    },
                    [before](ScriptContext& ctx, const ScriptLine& line) {
                        // A bare tap is a hold of one frame: the press is queued now, the release
                        // one frame later, and the command waits 2 frames.
                        if (line.args.empty() || !before.run) return Touch(ctx, 1, glm::vec2(0.0f));
                        return before.run(ctx, line);
                    }};
    registry.Add(std::move(tap));
}

// The name is what pointers start with, as in /gameplay/launches. DumpGameplay only reads the
// game's state, so building the section often does not disturb a run.
void AddGameplaySections(StateDump& dump) {
    dump.Add("gameplay", DumpGameplay);
}

}  // namespace app
