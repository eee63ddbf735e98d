// Auto-fill mode, the reset of the view, the finish of a model, its replay and the way back to the selection
// screens. The win starts half a second after the last landing; until then the in-game buttons are locked.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsBreak.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/gameplay/ButtonCooldown.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/ProcessGamePlay.h"
#include "game/gameplay/RotateWithMouse.h"
#include "game/screens/PopupChooseMateralModel.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

// Save-store key of the flag that DoneGame sets at the first finish, so that the checkpoint event
// goes out once per save rather than once per model.
constexpr const char* kFinishGameFirst = "Finish_Game_First";
// Shared by the turn home and the field-of-view change, so that both end together.
constexpr double kViewResetSeconds = 1.0;
constexpr double kWinCameraSeconds = 0.5;

// Returns an empty tween when the rig or its camera is missing. The getter and setter reach the
// camera through a Ref, so a camera destroyed during the tween is read as 0 and never written.
engine::Tween FieldOfViewTo(engine::World& world, CameraFollow* rig, float to, double seconds) {
    engine::Camera* camera = rig ? rig->Camera.get() : nullptr;
    if (!camera) return {};
    engine::Ref<engine::Camera> ref(camera);
    return world.tweens().Float(
        camera, [ref] { return ref ? ref->fieldOfView.value() : 0.0f; },
        [ref](float v) {
            if (engine::Camera* c = ref.get()) c->fieldOfView = v;
        },
        to, seconds);
}

}  // namespace

// Each subscription id is kept in wired_ beside its button so that OnDestroy can undo it. Nothing
// is cleared here first, so a second call would subscribe the handlers again and one click would
// run them twice.
void GamePlayController::WireButtons() {
    const auto scaleDown = [this] {
        Feedback::Click(world());
        // The gate's callback holds a Ref instead of `this`, so it does nothing if the controller
        // is gone by the time it runs.
        engine::Ref<GamePlayController> self(this);
        AdsManager::InterstitialGate([self] {
            if (GamePlayController* c = self.get()) c->OnClickBtnScaleDown(nullptr);
        });
    };
    for (auto* button : {BtnScale.get(), BtnScaleRePlay.get()})
        if (button)
            wired_.emplace_back(engine::Ref<engine::Button>(button), button->onClick.Subscribe(scaleDown));
    if (ButtonCooldown* autofill = BtnAutoFillTestOn.get())
        autofill->SetUp([this] { OnClickButtonAutofillOn(); });
    if (engine::Button* off = BtnAutoFillTestOff.get())
        wired_.emplace_back(engine::Ref<engine::Button>(off), off->onClick.Subscribe([this] {
            Feedback::Click(world());
            AnalyticsManager::Send("Click_Off_Auto Fill");
            isTest = false;
        }));
}

// The handlers capture `this`, so they must not outlive the controller. A button destroyed earlier
// leaves a null Ref and is skipped.
void GamePlayController::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
    Singleton<GamePlayController>::OnDestroy();
}

// Filling starts at once while the tutorial is unfinished or no interstitial is ready; otherwise
// it starts from the callback of the ad break.
void GamePlayController::OnClickButtonAutofillOn() {
    AnalyticsManager::Send("Click_Open_ Auto Fill");
    if (TutorialFinished(true)) {
        AdsManager* ads = AdsManager::Instance();
        AdsBreak* adsBreak = AdsBreak::I();
        if (ads && adsBreak && ads->IsReadyToShowInterstitail(true)) {
            engine::Ref<GamePlayController> self(this);
            adsBreak->Show(
                [self] {
                    if (GamePlayController* c = self.get()) {
                        c->isTest = true;
                        c->isAutoFill = true;
                        c->isPauseAutoFill = false;
                    }
                },
                "", true);
            // Leaves the flags untouched until the callback sets them; falling through would start
            // filling behind the ad break.
            return;
        }
        isAutoFill = true;
        isPauseAutoFill = false;
        isLockButton = false;
        isTest = true;
        return;
    }
    isTest = true;
    isAutoFill = true;
    isPauseAutoFill = false;
}

// Turns the model back to vecRotation with play and rotation paused, then unlocks, resumes
// rotation and runs `action`, which may be empty. `action` is dropped if the controller is
// destroyed before the turn ends.
void GamePlayController::OnClickBtnScaleDown(std::function<void()> action) {
    Feedback::ClickSound();
    isPause = true;
    game::RotateWithMouse* rotation = RotateWithMouse.get();
    if (rotation) rotation->isPause = true;
    engine::Node* modelNode = transformModel.get();
    engine::Ref<GamePlayController> self(this);
    auto done = [self, action = std::move(action)] {
        GamePlayController* c = self.get();
        if (!c) return;
        c->UnLock();
        if (game::RotateWithMouse* r = c->RotateWithMouse.get()) r->isPause = false;
        if (action) action();
    };
    // With no model there is no turn to wait for, so the completion runs immediately and the pause
    // is still lifted.
    if (!modelNode) {
        done();
    } else {
        viewReset_ = world().tweens().LocalRotate(modelNode, vecRotation, kViewResetSeconds).OnComplete(std::move(done));
        // The position snaps to the origin at once; only the rotation takes the full second.
        modelNode->SetLocalPosition(glm::vec3(0.0f));
    }
    FieldOfViewTo(world(), _cameraFollow.get(), kFieldOfView, kViewResetSeconds);
}

void GamePlayController::StartDoneGame() { doneGame_ = StartCoroutine(DoneGame()); }

// Works only during the wait before the win: DoneGame clears the handle when it has finished, and
// a later call returns here without touching the button lock.
void GamePlayController::CancelDoneGame() {
    if (!doneGame_) return;
    StopCoroutine(doneGame_);
    doneGame_ = {};
    isLockButton = false;
}

// Sends the finish events, waits 0.5 s, then presents the win and releases the button lock. The
// events precede the wait, so CancelDoneGame stops the presentation but cannot take them back.
engine::Routine GamePlayController::DoneGame() {
    engine::World& w = world();
    // The flag is saved before the event is sent, so a later finish finds it set and skips both.
    if (w.hasSaves() && !w.saves().Load<bool>(kFinishGameFirst, false)) {
        w.saves().Save(kFinishGameFirst, true);
        AnalyticsManager::SendCheckPoint("checkpoint_finish_game");
    }
    if (const ModelController* m = model.get())
        AnalyticsManager::Send("finish_model_" + std::string(NameOf(m->type)));
    co_await engine::Wait(kWinDelay);
    isPause = true;
    SetUpWinGame();
    if (PopupUIGamePlay* screen = UIGamePlay.get()) screen->ShowUIWin(true);
    SetUpUIWinGame();
    isLockButton = false;
    doneGame_ = {};
}

void GamePlayController::FinishMissedWin() {
    // The finish events go out as the routine starts; IsDone is saved right after them, so that a run
    // killed during the win neither strands the model again nor sends the events twice.
    isLockButton = true;
    StartDoneGame();
    // Without a record nothing is saved, but the routine already started still plays the win.
    if (DataModelRef record = CurrentRecord()) {
        record->IsDone = true;
        SaveDataUser();
    }
}

// Marks both the live model and its record as done, even when there is no model node to place. The
// record is changed in memory only; saving is left to others.
void GamePlayController::SetUpWinGame() {
    if (ModelController* m = model.get()) m->isDone = true;
    if (DataModelRef record = CurrentRecord()) record->IsDone = true;
    engine::Node* modelNode = transformModel.get();
    if (!modelNode) return;
    // The model moves first because the rotation centre copies its world position on the next
    // lines; the other order would leave the centre at the old place.
    modelNode->SetLocalPosition(glm::vec3(0.0f));
    if (game::RotateWithMouse* rotation = RotateWithMouse.get())
        if (engine::Node* centre = rotation->objectCenter.get()) centre->SetPosition(modelNode->position());
}

void GamePlayController::SetUpUIWinGame() {
    game::RotateWithMouse* rotation = RotateWithMouse.get();
    if (rotation) rotation->isPause = true;
    OnClickBtnScaleDown(nullptr);
    ModelController* m = model.get();
    engine::Node* middle = m ? m->MiddleToRotate.get() : nullptr;
    if (CameraFollow* rig = _cameraFollow.get(); rig && middle) {
        engine::Ref<game::RotateWithMouse> rotationRef(rotation);
        // With a rig and a middle node, rotation is released when this 0.5 s move ends. Without
        // them, the completion of the view reset started above releases it.
        rig->MoveFollowing(middle->position().y, kWinCameraSeconds).OnComplete([rotationRef] {
            if (game::RotateWithMouse* r = rotationRef.get()) r->isPause = false;
        });
    }
    if (engine::Node* modelNode = transformModel.get())
        world().tweens().LocalRotate(modelNode, vecRotation, kViewResetSeconds);
    FieldOfViewTo(world(), _cameraFollow.get(), kFieldOfView, kViewResetSeconds);
}

namespace {

// The selection screen whose record operations the controller uses: the brick one for bricks.
PopupChooseModelShared* ScreenOfMaterial(const GamePlayController& c) {
    // Anything but a definite Brick choice, including a missing material popup, falls to the ball
    // screen.
    const PopupChooseMateralModel* materials = c.popupChooseMateralModel.get();
    const bool brick = materials && materials->_modelMaterial == ModelMaterial::Brick;
    if (brick) return c.popupChooseModelBrick.get();
    return c.popupChooseModelBall.get();
}

}  // namespace

// Model and screen are checked before anything changes, so a replay lacking either leaves the
// current play intact. The live model is reset first, then its record, and the fresh record is
// applied to the model.
void GamePlayController::RessetModel() {
    ModelController* m = model.get();
    PopupChooseModelShared* screen = ScreenOfMaterial(*this);
    if (!m || !screen) return;
    // Balls still flying belong to the record being cleared: landing later, they would colour the new start.
    ReturnAllBalls();
    m->ResetModel();
    DataModelRef record = screen->ResetDataModel(m->type);
    if (!record) return;
    isPause = true;
    ApplyModel(record);
    if (PopupUIGamePlay* ui = UIGamePlay.get()) ui->node()->SetActive(true);
    RessetPostionParentMaskInit();
}

// Refreshes the list entry of the model's type; without a model or a screen it does nothing.
void GamePlayController::ResetUIModelInList() {
    const ModelController* m = model.get();
    if (PopupChooseModelShared* screen = ScreenOfMaterial(*this); screen && m)
        screen->ResetUIListModel(m->type);
}

void GamePlayController::BackPopupChooseModel() {
    const PopupChooseMateralModel* materials = popupChooseMateralModel.get();
    const ModelController* m = model.get();
    // Without a model the screens are updated with None.
    const TypeModel type = m ? m->type : TypeModel::None;
    // A missing material popup leads to the brick screen here, whereas ScreenOfMaterial falls back
    // to the ball one.
    if (!materials || materials->_modelMaterial != ModelMaterial::Ball) {
        if (PopupChooseModelBrick* brick = popupChooseModelBrick.get()) {
            brick->node()->SetActive(true);
            brick->UpdateUIModel(type);
        }
    } else {
        PopupChooseModelBall* ball = popupChooseModelBall.get();
        if (ball) ball->node()->SetActive(true);
        if (PopupChooseModelBrick* brick = popupChooseModelBrick.get()) brick->node()->SetActive(false);
        if (ball) ball->UpdateUIModel(type);
    }
    if (CameraFollow* rig = _cameraFollow.get()) rig->ResetDefault();
    // Comes last, after a selection screen is shown and the camera is reset; deactivating the node
    // disables the controller, which is one of its save points.
    node()->SetActive(false);
}

}  // namespace game
