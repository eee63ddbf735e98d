// The ball screen is set up first: its set-up loads the saved progress that the brick set-up reads. The
// selection screen is shown before the material is stored, as the screens' scroll rule expects.
#include "game/screens/PopupChooseMateralModel.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/Feedback.h"
#include "game/data/ModelMaterialData.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupDaily.h"
#include "game/screens/PopupUITuT.h"

namespace game {

// Runs the material choice and hands control on to one of the two selection screens. Start builds
// both screens once, guarded by setUp_, and a material click goes through ChooseMaterial, which
// calls Start again in case no frame has passed yet. The chosen screen is then shown and this one
// hidden; enabling this one again starts a new gift offer. Button subscriptions are collected in
// wired_ so that OnDestroy can undo them.
void PopupChooseMateralModel::Start() {
    if (setUp_) return;
    setUp_ = true;
    engine::Input::For(world()).SetMultiTouchEnabled(false);
    isCheckClick = false;
    // An unassigned button is skipped; the others are stored with their subscription, which
    // OnDestroy needs to unsubscribe.
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get()) wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(BtnTutorial, [this] {
        Feedback::Click(world());
        engine::Ref<PopupUITuT> tips = popupTuT;
        if (PopupUITuT* panel = tips.get()) panel->Open([tips] {
                if (PopupUITuT* p = tips.get()) p->Close();
            });
    });
    wire(BtnMagnetBall, [this] { OnClickBtnMagnetBall(); });
    wire(BtnMagnetBrick, [this] { OnClickBtnMagnetBrick(); });
    if (game::PopupChooseModelBall* ball = PopupChooseModelBall.get()) ball->SetUpPanel();
    if (game::PopupChooseModelBrick* brick = PopupChooseModelBrick.get()) brick->SetUpPanel();
    if (AdmobManager* admob = AdmobManager::Instance()) admob->ShowBanner();
}

void PopupChooseMateralModel::OnEnable() { StartCoroutine(OfferDailyGift()); }

// The conditions are read after the wait, not before it, so a popup that was opened or dismissed
// during the delay is not offered again.
engine::Routine PopupChooseMateralModel::OfferDailyGift() {
    co_await engine::Wait(kDailyGiftDelay);
    PopupDaily* daily = popupDaily.get();
    if (!daily || daily->node()->activeSelf() || PopupDaily::DismissedToday(world())) co_return;
    daily->node()->SetActive(true);
}

void PopupChooseMateralModel::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

void PopupChooseMateralModel::ChooseMaterial(ModelMaterial material) {
    Start();  // a material chosen before the first frame still finds the screens built
    Feedback::Click(world());
    if (PopupUITuT* tips = PopupUITuTInGamePlay.get()) tips->SetUpUI(material);
    const ModelMaterialData data = ModelMaterialData::For(material);
    // A material other than Ball takes the brick branch, and a screen that is not assigned leaves
    // the step out.
    if (material == ModelMaterial::Ball) {
        if (game::PopupChooseModelBall* screen = PopupChooseModelBall.get()) screen->ShowListModels(data);
    } else if (game::PopupChooseModelBrick* screen = PopupChooseModelBrick.get()) {
        screen->ShowListModels(data);
    }
    _modelMaterial = material;
    isCheckClick = true;
    node()->SetActive(false);
    if (AdmobManager* admob = AdmobManager::Instance()) admob->ReloadBanner();
}

}  // namespace game
