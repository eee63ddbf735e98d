// Every player-initiated change here goes through the interstitial gate; back and home do nothing between the
// last marble and the win presentation; replay always works, and calls off a win that has not handed over yet.
#include "game/screens/PopupUIGamePlay.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsBreak.h"
#include "game/audio/SettingController.h"
#include "game/data/KeyES3Manager.h"
#include "game/screens/PopupUITuT.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/engagement/RateManager.h"
#include "game/gameplay/ColorBucketController.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/screens/PopupRVGold.h"

namespace game {

// Runs the play screen: its buttons, background colour, default music, win sequence and way home.
// Start restores the saved colour or stores the picker's own. A win plays its effects and starts a
// delayed routine that tries the rating panel and otherwise opens the gold popup; winHandOver_
// holds that routine so replay can stop it. Tips, back, home and replay act inside gate callbacks
// that hold a Ref, since the screen may be gone when they run. Both ways home end in BackHome.
void PopupUIGamePlay::Awake() {
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get())
            wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(BtnReplay, [this] { OnClickBtnRepPlay(); });
    wire(BtnBack, [this] { OnClickBtnBackWithRating(); });
    wire(BtnHome, [this] { OnClickBtnBack(); });
    wire(BtnColorBg, [this] { OnClickBtnColorBg(); });
    wire(BtnTips, [this] { OnClickBtnTips(); });
}

void PopupUIGamePlay::Start() {
    // A second run would subscribe to the picker again and overwrite pickerSubscription_, leaving
    // the first subscription with no way to be removed.
    if (started_) return;
    started_ = true;
    if (engine::ColorPicker* p = picker.get()) {
        pickedColor = p->color();
        // Dragging in the picker changes only pickedColor and the preview; the background waits
        // until SetUpUIBG applies the colour.
        pickerSubscription_ = p->onColorChanged.Subscribe([this](glm::vec4 c) {
            pickedColor = c;
            if (engine::Image* preview = imgPrevew.get()) preview->color = c;
        });
    }
    SetUpUIBG(true);
}

void PopupUIGamePlay::SetPickerColor(const glm::vec4& color) {
    // The picker is set first because its change event may write its own converted colour into
    // pickedColor; the exact value then replaces it.
    if (engine::ColorPicker* p = picker.get()) p->SetColor(color);
    pickedColor = color;  // the picker's own colour goes through hue and saturation; the saved one must not
    if (engine::Image* preview = imgPrevew.get()) preview->color = color;
}

// Image and camera get the same colour, so the area behind the interface matches the background.
void PopupUIGamePlay::ApplyColor(const glm::vec4& color) {
    if (engine::Image* image = imgBG.get()) image->color = color;
    if (engine::Camera* camera = _camera.get()) camera->backgroundColor = color;
    if (engine::Image* preview = imgPrevew.get()) preview->color = color;
}

// Loads when isFirst is true and a colour is saved; otherwise it saves pickedColor. Either way the
// result is applied, so a first run without a saved colour stores the picker's current one as the
// starting value.
void PopupUIGamePlay::SetUpUIBG(bool isFirst) {
    engine::World& w = world();
    const char* keys[] = {KeyES3Manager::KeyColorR, KeyES3Manager::KeyColorG, KeyES3Manager::KeyColorB,
                          KeyES3Manager::KeyColorA};
    bool all = w.hasSaves();
    // All four channels must be there: a partly saved colour counts as none and is overwritten by
    // the save below.
    for (const char* key : keys) all = all && w.saves().KeyExists(key);
    if (isFirst && all) {
        glm::vec4 c;
        // Older builds kept the colour as doubles; it is read either way and written as floats.
        for (int i = 0; i < 4; ++i)
            c[i] = w.saves().TypeOf(keys[i]) == engine::SaveStore::Type::Double
                       ? static_cast<float>(w.saves().Load<double>(keys[i], 0.0))
                       : w.saves().Load<float>(keys[i], 0.0f);
        // The negated test also catches NaN, which fails both comparisons. One bad channel
        // replaces the whole colour, and the default is not written to the save here.
        for (int i = 0; i < 4; ++i)
            if (!(c[i] >= 0.0f && c[i] <= 1.0f)) {
                engine::Log::Error("PopupUIGamePlay: saved background colour out of range; the default is used");
                c = glm::vec4(0.9843138f, 0.8117648f, 0.8117648f, 1.0f);
                break;
            }
        SetPickerColor(c);
    } else if (w.hasSaves()) {
        for (int i = 0; i < 4; ++i) w.saves().Save(keys[i], pickedColor[i]);
    }
    ApplyColor(pickedColor);
}

// Drops a colour that was picked but not applied: the picker and preview go back to what the
// background shows.
void PopupUIGamePlay::SetUpResset() {
    if (engine::Node* input = InputController.get()) input->SetActive(true);
    if (engine::Image* image = imgBG.get()) SetPickerColor(image->color);
}

void PopupUIGamePlay::OnClickBtnColorBg() {
    if (ButtonsLocked()) return;
    if (GamePlayController* controller = gamePlayController.get()) controller->isPauseAutoFill = true;
    if (engine::Node* input = InputController.get()) input->SetActive(false);
    BtnChageColorBg();
}

void PopupUIGamePlay::BtnChageColorBg() {
    Feedback::Click(world());
    GamePlayController* controller = gamePlayController.get();
    if (controller) {
        // The blocker and the lock are in place before the colour popup appears, so the play
        // screen's lockable buttons are already refused under it.
        if (engine::Node* blocker = controller->bloeckPanel.get()) blocker->SetActive(true);
        controller->Lock();
    }
    if (engine::Node* popup = popupColor.get()) popup->SetActive(true);
}

void PopupUIGamePlay::OnClickBtnTips() {
    if (ButtonsLocked()) return;
    Feedback::Click(world());
    engine::Ref<PopupUIGamePlay> self(this);
    AdsManager::InterstitialGate([self] {
        PopupUIGamePlay* screen = self.get();
        if (!screen) return;
        // Pause and lock are set only after the gate has let the call through, together with the
        // panel whose closing handler, HidePopupTuT, lifts them.
        if (GamePlayController* controller = screen->gamePlayController.get()) {
            controller->isPauseAutoFill = true;
            controller->Lock();
        }
        if (engine::Node* input = screen->InputController.get()) input->SetActive(false);
        if (PopupUITuT* tips = screen->popupTuT.get()) tips->Open([self] {
                if (PopupUIGamePlay* s = self.get()) s->HidePopupTuT();
            });
    });
}

void PopupUIGamePlay::HidePopupTuT() {
    PopupUITuT* tips = popupTuT.get();
    if (tips) tips->TurnBackToFirstPage();
    GamePlayController* controller = gamePlayController.get();
    if (controller) controller->isPauseAutoFill = false;
    Feedback::Click(world());
    if (engine::Node* input = InputController.get()) input->SetActive(true);
    if (tips) tips->node()->SetActive(false);
    if (controller) controller->UnLock();
    // Nothing waits for these ads: play is already unlocked and the callbacks are empty.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial([] {}, "", false);
    if (AdsBreak* ads = AdsBreak::I()) ads->Show({}, "", false);
}

void PopupUIGamePlay::ShowPopupRVGoldEndRate() {
    if (PopupRVGold* popup = popupRVGold.get()) {
        // The rectangle is requested before the popup is activated; ShowMrec does nothing while
        // the rating panel is still up.
        popup->ShowMrec();
        popup->node()->SetActive(true);
    }
}

void PopupUIGamePlay::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
    if (engine::ColorPicker* p = picker.get()) p->onColorChanged.Unsubscribe(pickerSubscription_);
}

void PopupUIGamePlay::OnEnable() {
    // Multi-touch is on only while this screen is enabled; OnDisable turns it off for the menus.
    engine::Input::For(world()).SetMultiTouchEnabled(true);
    if (engine::Node* menus = imgBGPopupChooseModel.get()) menus->SetActive(false);
    // The type needs its namespace here because the member of the same name hides it.
    game::SettingController* settings = SettingController.get();
    engine::World& w = world();
    // A saved choice is only read. Without one the settings flag is turned on and its event run,
    // which OnDisable reverses as long as there is still no saved choice.
    if (w.hasSaves() && w.saves().KeyExists("music")) {
        isMussic = w.saves().Load<bool>("music", true);
    } else if (settings) {
        settings->isMussic = true;
        settings->EventBtnMussic();
    }
    StartCoroutine(CheckItemColors());
}

void PopupUIGamePlay::OnDisable() {
    engine::Input::For(world()).SetMultiTouchEnabled(false);
    if (ColorBucketController* row = colorBucketController.get()) row->ResetBucket();
    if (engine::Node* group = GroupUIWinWhenOpenModel.get()) group->SetActive(false);
    if (engine::Node* menus = imgBGPopupChooseModel.get()) menus->SetActive(true);
    engine::World& w = world();
    if (game::SettingController* settings = SettingController.get();
        settings && w.hasSaves() && !w.saves().KeyExists("music") && isMussic) {
        settings->isMussic = false;
        settings->EventBtnMussic();
    }
}

engine::Routine PopupUIGamePlay::CheckItemColors() {
    co_await engine::Wait(kCheckItemColorsDelay);
    GamePlayController* controller = gamePlayController.get();
    // Only an empty choice is filled, so a bucket picked during the wait stands.
    if (controller && !controller->itemColorBucketChoose)
        if (ColorBucketController* row = colorBucketController.get()) row->ChangeColorBucket();
}

// The flag is inverted: true hides the play group, false shows it.
void PopupUIGamePlay::UIShow(bool isState) {
    if (engine::Node* group = GroupUIPlay.get()) group->SetActive(!isState);
}

// For a model that is already complete when opened: unlike ShowUIWin it starts no effects, sound
// or hand-over to the gold popup.
void PopupUIGamePlay::ShowUIWinWhenOpenModel() {
    if (engine::Node* group = GroupUIPlay.get()) group->SetActive(false);
    if (engine::Node* group = GroupUIWinWhenOpenModel.get()) group->SetActive(true);
}

// The play group is hidden for either value; false also switches the effects off and stops there,
// before the sound and the hand-over.
void PopupUIGamePlay::ShowUIWin(bool isSate) {
    if (engine::Node* group = GroupUIPlay.get()) group->SetActive(false);
    for (auto* fx : {fxWin.get(), fxWin2.get()})
        if (fx) fx->node()->SetActive(isSate);
    if (!isSate) return;
    Feedback::Win(world());
    // The handle is kept so that CancelWinHandOver can stop the routine during its wait.
    if (isActiveAndEnabled()) winHandOver_ = StartCoroutine(ShowUIGroupWin());
    // The effects are played in a second pass, after their nodes have been activated above.
    for (auto* fx : {fxWin.get(), fxWin2.get()})
        if (fx) fx->Play();
}

engine::Routine PopupUIGamePlay::ShowUIGroupWin() {
    co_await engine::Wait(kWinToRatingDelay);
    // The wait is over, so the handle is emptied; a later CancelWinHandOver then has no routine to
    // stop.
    winHandOver_ = {};
    RateManager* rating = _panelRating.get();
    // A missing rating panel, or one that declines to show, leads straight to the gold popup; if
    // it does show, the popup is not opened from here.
    if (!rating || !rating->ShowIfSatisfiedCondition(true, false)) ShowPopupRVGold();
}

// May be called with no win pending: an empty handle is skipped and the effects are simply
// switched off.
void PopupUIGamePlay::CancelWinHandOver() {
    if (winHandOver_) StopCoroutine(winHandOver_);
    winHandOver_ = {};
    for (auto* fx : {fxWin.get(), fxWin2.get()})
        if (fx) fx->node()->SetActive(false);
}

void PopupUIGamePlay::ShowPopupRVGold() {
    if (PopupRVGold* popup = popupRVGold.get()) popup->node()->SetActive(true);
}

void PopupUIGamePlay::SetPostionDefautParentMask(const std::vector<engine::Ref<engine::Node>>& ListPostion) {
    if (listVec3.size() < ListPostion.size())
        engine::Log::Error("PopupUIGamePlay: " + std::to_string(ListPostion.size()) +
                           " launch positions but " + std::to_string(listVec3.size()) +
                           " stored places; the others are not kept");
    // The list of stored places never grows here: with five points and three places the first
    // three are kept. A null point leaves its place unchanged.
    for (std::size_t i = 0; i < ListPostion.size() && i < listVec3.size(); ++i)
        if (engine::Node* point = ListPostion[i].get()) listVec3[i] = point->localPosition();
}

void PopupUIGamePlay::PutLaunchPositionsBack() {
    GamePlayController* controller = gamePlayController.get();
    if (!controller) return;
    for (std::size_t i = 0; i < controller->ListPostion.size(); ++i) {
        engine::Node* point = controller->ListPostion[i].get();
        if (!point) continue;
        // The parent is set first because the position, rotation and scale below are relative to
        // it.
        point->SetParent(controller->node(), false);
        // A point without a stored place keeps its position but still gets the identity rotation
        // and unit scale.
        if (i < listVec3.size()) point->SetLocalPosition(listVec3[i]);
        point->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        point->SetLocalScale(glm::vec3(1.0f));
    }
}

// A missing controller counts as unlocked. The callers ask at the tap, before the gate, and do not
// ask again in the callback.
bool PopupUIGamePlay::ButtonsLocked() const {
    const GamePlayController* controller = gamePlayController.get();
    return controller && controller->isLockButton;
}

void PopupUIGamePlay::BackHome() {
    // The launch points return to the controller first, so none that hangs under the model goes
    // into the pool with it.
    PutLaunchPositionsBack();
    GamePlayController* controller = gamePlayController.get();
    if (controller)
        if (ModelController* model = controller->model.get()) world().pool().Despawn(model->node());
    if (controller) controller->BackPopupChooseModel();
    // Hidden last, which runs OnDisable: multi-touch goes off, the buckets are reset and the menu
    // background returns.
    node()->SetActive(false);
}

void PopupUIGamePlay::OnClickBtnBack() {
    if (ButtonsLocked()) return;
    Feedback::Click(world());
    engine::Ref<PopupUIGamePlay> self(this);
    AdsManager::InterstitialGate([self] {
        if (PopupUIGamePlay* screen = self.get()) screen->BackHome();
    });
}

void PopupUIGamePlay::OnClickBtnBackWithRating() {
    if (ButtonsLocked()) return;
    Feedback::Click(world());
    engine::Ref<PopupUIGamePlay> self(this);
    AdsManager::InterstitialGate([self] {
        PopupUIGamePlay* screen = self.get();
        if (!screen) return;
        // The result is ignored: the screen goes home whether or not the rating panel shows.
        if (RateManager* rating = screen->_panelRating.get()) rating->ShowIfSatisfiedCondition(true, true);
        screen->BackHome();
    });
}

void PopupUIGamePlay::OnClickBtnRepPlay() {
    Feedback::Click(world());
    engine::Ref<PopupUIGamePlay> self(this);
    AdsManager::InterstitialGate([self] {
        PopupUIGamePlay* screen = self.get();
        GamePlayController* controller = screen ? screen->gamePlayController.get() : nullptr;
        if (!controller) return;
        controller->OnClickButtonAutofillOff();
        // The pending finish and the win hand-over are both called off before anything is reset,
        // so neither can present a win over the restarted model.
        controller->CancelDoneGame();
        screen->CancelWinHandOver();
        // A win that has already reached the gold popup is closed too, and that popup's OnDisable
        // switches the input back on.
        if (PopupRVGold* popup = screen->popupRVGold.get()) popup->node()->SetActive(false);
        if (engine::Node* group = screen->GroupUIWinWhenOpenModel.get()) group->SetActive(false);
        screen->PutLaunchPositionsBack();
        engine::Ref<GamePlayController> ctrl(controller);
        // The reset happens in this callback, not necessarily before the call returns, so code
        // that needs a fresh model belongs inside it. It needs only the controller, hence a Ref to
        // that instead of the screen.
        controller->OnClickBtnScaleDown([ctrl] {
            if (GamePlayController* c = ctrl.get()) {
                c->ResetUIModelInList();
                c->RessetModel();
            }
        });
    });
}

}  // namespace game
