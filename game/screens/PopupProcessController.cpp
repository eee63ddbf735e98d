// The rule of which calls count is the popup's own: a finished model or one not yet in play shows nothing.
#include "game/screens/PopupProcessController.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/RotateWithMouse.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/screens/RectAdView.h"
#include "game/screens/ScreenPictures.h"

namespace game {

// Opens a progress view over the game and closes it through the interstitial gate. SetUp supplies
// the model's pictures; Show then sets the fill and percentage and activates the node, at which
// OnEnable sets the controller's pause flags and opens the rectangle ad. Both buttons end in
// Resume, which unlocks the controller and hides the node, so that OnDisable closes the ad; back
// then also sends the play screen home.
void PopupProcessController::Awake() {
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get()) wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(btnContinue, [this] { OnClickContinue(); });
    wire(btnBack, [this] { OnClickBack(); });
}

void PopupProcessController::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

// The assigned reference wins; the global instance is only the fallback, and the result may still
// be null.
GamePlayController* PopupProcessController::Controller() const {
    return gamePlayController.get() ? gamePlayController.get() : GamePlayController::I();
}

void PopupProcessController::SetUp(const AssetModel& _spriteModels) {
    spriteModels = _spriteModels;
    // The new holds are taken before the assignment replaces the earlier ones, so a picture used
    // by both models is held without a gap.
    pictureHolds_ = {engine::SpriteHolds::Take(world(), spriteModels.SpriteModelFullColor),
                     engine::SpriteHolds::Take(world(), spriteModels.SpriteModelDefault)};
    ScreenPictures::Show(_imageModel.get(), spriteModels.SpriteModelFullColor);
    ScreenPictures::Show(_imageModelDefault.get(), spriteModels.SpriteModelDefault);
    // Show hides this picture at full progress, so a new model has to bring it back.
    if (engine::Image* image = _imageModelDefault.get()) image->node()->SetActive(true);
}

void PopupProcessController::Show(float process) {
    GamePlayController* controller = Controller();
    if (!controller) return;
    ModelController* model = controller->model.get();
    // Tested before anything is recorded, so a refused call leaves shownProcess unchanged too.
    if ((model && model->isDone) || !controller->isIsPlay) return;
    shownProcess.push_back(process);
    if (engine::Image* image = _imageModel.get()) image->SetFillAmount(process);
    // The cast cuts the fraction off: 0.999 reads 99%, and 100% appears only once the process
    // reaches 1.
    if (engine::Label* label = tmpProcess.get())
        label->text = std::to_string(static_cast<int>(process * 100.0f)) + "%";
    if (process >= 1.0f)
        if (engine::Image* image = _imageModelDefault.get()) image->node()->SetActive(false);
    // Activated last, so the popup opens with its fill and text already in place.
    node()->SetActive(true);
}

void PopupProcessController::OnEnable() {
    if (GamePlayController* controller = Controller()) {
        controller->isPause = true;
        controller->isAutoFill = false;
        controller->isPauseAutoFill = true;
    }
    RectAdView::Open(sdk::AdViewPosition::BottomCenter);
}

void PopupProcessController::OnDisable() { RectAdView::Close(); }

void PopupProcessController::Resume() {
    if (GamePlayController* controller = Controller()) {
        controller->UnLock();
        if (game::RotateWithMouse* rotation = controller->RotateWithMouse.get()) rotation->isPause = false;
        controller->isPauseAutoFill = false;
    }
    node()->SetActive(false);
}

void PopupProcessController::OnClickContinue() {
    Feedback::Click(world());
    engine::Ref<PopupProcessController> self(this);
    AdsManager::InterstitialGate([self] {
        if (PopupProcessController* popup = self.get()) popup->Resume();
    });
}

void PopupProcessController::OnClickBack() {
    Feedback::Click(world());
    engine::Ref<PopupProcessController> self(this);
    AdsManager::InterstitialGate([self] {
        PopupProcessController* popup = self.get();
        if (!popup) return;
        // Resume goes first, so the lock is lifted and this popup hidden before the play screen
        // goes home.
        popup->Resume();
        if (PopupUIGamePlay* screen = popup->_popupUIGamePlay.get()) screen->BackHome();
    });
}

}  // namespace game
