// Only save and default change the saved colour; close puts the picker back to the colour in use.
#include "game/screens/ColorController.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsBreak.h"
#include "game/audio/Feedback.h"
#include "game/audio/SettingController.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/screens/PopupChageColorBg.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/screens/RectAdView.h"
#include "game/screens/ScreenPictures.h"

namespace game {

// Keeps the name in the popup and passes it to the ColorController on the same node, if there is
// one, which shows the picture.
void PopupChageColorBg::SetUp(const std::string& sprite) {
    spriteModelFullColor = sprite;
    if (auto* colors = node()->GetComponent<ColorController>()) colors->SetUp(sprite);
}

void ColorController::Awake() {
    // Skips a missing button, and keeps each subscription beside its button because unsubscribing
    // needs both.
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get()) wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(btnSave, [this] { BtnSave(); });
    wire(btnClose, [this] { BtnClose(); });
    wire(btnDefault, [this] { BtnDefault(); });
}

// The handlers capture this component, so they must be gone before it is. A button that no longer
// exists resolves to null and is skipped.
void ColorController::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

// Opens the ad view that OnDisable closes, so the two stay paired however the popup gets hidden.
void ColorController::OnEnable() {
    if (PopupUIGamePlay* screen = uiGamePlay.get())
        if (game::SettingController* settings = screen->SettingController.get()) settings->Show(false);
    RectAdView::Open(sdk::AdViewPosition::BottomCenter);
}

void ColorController::OnDisable() { RectAdView::Close(); }

void ColorController::SetUp(const std::string& spriteModel) { ScreenPictures::Show(imagIconModel.get(), spriteModel); }

// The controller, the screen and the model are each checked separately, so a missing one skips
// only its own step. The model's node is switched on last, once the popup's own node is off.
void ColorController::Leave() {
    GamePlayController* controller = GamePlayController::I();
    if (controller) controller->isPauseAutoFill = false;
    if (PopupUIGamePlay* screen = uiGamePlay.get())
        if (engine::Node* input = screen->InputController.get()) input->SetActive(true);
    Feedback::Click(world());
    if (controller) controller->UnLock();
    node()->SetActive(false);
    if (controller)
        if (ModelController* model = controller->model.get()) model->node()->SetActive(true);
}

// Save and close share everything but the middle call: SetUpUIBG(false) here, SetUpResset there.
// Both ask for the ad break last, when the popup is already hidden.
void ColorController::BtnSave() {
    Leave();
    if (PopupUIGamePlay* screen = uiGamePlay.get()) screen->SetUpUIBG(false);
    if (AdsBreak* ads = AdsBreak::I()) ads->Show({}, "", false);
}

void ColorController::BtnClose() {
    Leave();
    if (PopupUIGamePlay* screen = uiGamePlay.get()) screen->SetUpResset();
    if (AdsBreak* ads = AdsBreak::I()) ads->Show({}, "", false);
}

void ColorController::BtnDefault() {
    // The picker is set first because SetUpUIBG, called below as in save, is handed no colour.
    // Unlike the other two buttons, this one asks for no ad break.
    if (engine::ColorPicker* p = picker.get()) p->SetColor(kDefaultColor);
    Leave();
    if (PopupUIGamePlay* screen = uiGamePlay.get()) screen->SetUpUIBG(false);
}

}  // namespace game
