// Every player-initiated change here goes through the interstitial gate; back and home do nothing between the
// last marble and the win presentation, replay always works.
#include "game/screens/PopupUIGamePlay.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/engagement/RateManager.h"
#include "game/gameplay/ColorBucketController.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/screens/PopupRVGold.h"

namespace game {

void PopupUIGamePlay::Awake() {
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get())
            wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(BtnReplay, [this] { OnClickBtnRepPlay(); });
    wire(BtnBack, [this] { OnClickBtnBackWithRating(); });
    wire(BtnHome, [this] { OnClickBtnBack(); });
}

void PopupUIGamePlay::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

void PopupUIGamePlay::OnEnable() {
    engine::Input::For(world()).SetMultiTouchEnabled(true);
    StartCoroutine(CheckItemColors());
}

void PopupUIGamePlay::OnDisable() {
    engine::Input::For(world()).SetMultiTouchEnabled(false);
    if (ColorBucketController* row = colorBucketController.get()) row->ResetBucket();
    if (engine::Node* group = GroupUIWinWhenOpenModel.get()) group->SetActive(false);
}

engine::Routine PopupUIGamePlay::CheckItemColors() {
    co_await engine::Wait(kCheckItemColorsDelay);
    GamePlayController* controller = gamePlayController.get();
    if (controller && !controller->itemColorBucketChoose)
        if (ColorBucketController* row = colorBucketController.get()) row->ChangeColorBucket();
}

void PopupUIGamePlay::UIShow(bool isState) {
    if (engine::Node* group = GroupUIPlay.get()) group->SetActive(!isState);
}

void PopupUIGamePlay::ShowUIWinWhenOpenModel() {
    if (engine::Node* group = GroupUIPlay.get()) group->SetActive(false);
    if (engine::Node* group = GroupUIWinWhenOpenModel.get()) group->SetActive(true);
}

void PopupUIGamePlay::ShowUIWin(bool isSate) {
    if (engine::Node* group = GroupUIPlay.get()) group->SetActive(false);
    for (auto* fx : {fxWin.get(), fxWin2.get()})
        if (fx) fx->node()->SetActive(isSate);
    if (!isSate) return;
    Feedback::Win(world());
    if (isActiveAndEnabled()) StartCoroutine(ShowUIGroupWin());
    for (auto* fx : {fxWin.get(), fxWin2.get()})
        if (fx) fx->Play();
}

engine::Routine PopupUIGamePlay::ShowUIGroupWin() {
    co_await engine::Wait(kWinToRatingDelay);
    RateManager* rating = _panelRating.get();
    if (!rating || !rating->ShowIfSatisfiedCondition(true, false)) ShowPopupRVGold();
}

void PopupUIGamePlay::ShowPopupRVGold() {
    if (PopupRVGold* popup = popupRVGold.get()) popup->node()->SetActive(true);
}

void PopupUIGamePlay::SetPostionDefautParentMask(const std::vector<engine::Ref<engine::Node>>& ListPostion) {
    if (listVec3.size() < ListPostion.size())
        engine::Log::Error("PopupUIGamePlay: " + std::to_string(ListPostion.size()) +
                           " launch positions but " + std::to_string(listVec3.size()) +
                           " stored places; the others are not kept");
    for (std::size_t i = 0; i < ListPostion.size() && i < listVec3.size(); ++i)
        if (engine::Node* point = ListPostion[i].get()) listVec3[i] = point->localPosition();
}

void PopupUIGamePlay::PutLaunchPositionsBack() {
    GamePlayController* controller = gamePlayController.get();
    if (!controller) return;
    for (std::size_t i = 0; i < controller->ListPostion.size(); ++i) {
        engine::Node* point = controller->ListPostion[i].get();
        if (!point) continue;
        point->SetParent(controller->node(), false);
        if (i < listVec3.size()) point->SetLocalPosition(listVec3[i]);
        point->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        point->SetLocalScale(glm::vec3(1.0f));
    }
}

bool PopupUIGamePlay::ButtonsLocked() const {
    const GamePlayController* controller = gamePlayController.get();
    return controller && controller->isLockButton;
}

void PopupUIGamePlay::BackHome() {
    PutLaunchPositionsBack();
    GamePlayController* controller = gamePlayController.get();
    if (controller)
        if (ModelController* model = controller->model.get()) world().pool().Despawn(model->node());
    if (controller) controller->BackPopupChooseModel();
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
        if (PopupRVGold* popup = screen->popupRVGold.get()) popup->node()->SetActive(false);
        if (engine::Node* group = screen->GroupUIWinWhenOpenModel.get()) group->SetActive(false);
        screen->PutLaunchPositionsBack();
        engine::Ref<GamePlayController> ctrl(controller);
        controller->OnClickBtnScaleDown([ctrl] {
            if (GamePlayController* c = ctrl.get()) {
                c->ResetUIModelInList();
                c->RessetModel();
            }
        });
    });
}

}  // namespace game
