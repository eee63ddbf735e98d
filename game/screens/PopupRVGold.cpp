// The coins fly in the popup's coin layer, which stays up after the popup itself hides on the arrow, so the
// animation plays over the finished model.
#include "game/screens/PopupRVGold.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Tweener.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsBreak.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/gameplay/GamePlayController.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/screens/RectAdView.h"
#include "game/screens/ScreenPictures.h"

namespace game {

// Presents the choice after a win: leave for the selection screen or stay on the finished model.
// Enabling switches the play screen's input node off and, unless the rating panel is up, opens a
// centred rectangle ad; disabling switches the input on and closes the ad. Continue passes the
// interstitial gate before it hides the popup and goes home, while the arrow starts the coins and
// hides the popup at once. Each spawned coin is tweened to the gold icon and given back to the
// pool by CoinArrived, with flying_ counting those under way.
void PopupRVGold::Awake() {
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get()) wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(btnContinue, [this] { OnClickButtonContinue(); });
    wire(btnArrow, [this] { OnClickButtonAds(); });
}

void PopupRVGold::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

void PopupRVGold::SetUp(const std::string& sprite) {
    spriteModelFullColor = sprite;
    ScreenPictures::Show(ImagelModelPreview.get(), sprite);
}

void PopupRVGold::OnEnable() {
    if (GamePlayController* controller = GamePlayController::I())
        if (PopupUIGamePlay* screen = controller->UIGamePlay.get())
            if (engine::Node* input = screen->InputController.get()) input->SetActive(false);
    // Under an open rating panel no rectangle is opened; only the banner is hidden.
    if (engine::Node* rating = _panelRating.get(); rating && rating->activeInHierarchy()) {
        if (AdmobManager* admob = AdmobManager::Instance()) admob->HideBanner();
        return;
    }
    RectAdView::Open(sdk::AdViewPosition::Centered);
}

void PopupRVGold::OnDisable() {
    if (GamePlayController* controller = GamePlayController::I())
        if (PopupUIGamePlay* screen = controller->UIGamePlay.get())
            if (engine::Node* input = screen->InputController.get()) input->SetActive(true);
    RectAdView::Close();
}

void PopupRVGold::ShowMrec() {
    if (engine::Node* rating = _panelRating.get(); rating && rating->activeInHierarchy()) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMRec(sdk::AdViewPosition::Centered);
}

void PopupRVGold::OnClickButtonContinue() {
    Feedback::Click(world());
    engine::Ref<PopupRVGold> self(this);
    AdsManager::InterstitialGate([self] {
        PopupRVGold* popup = self.get();
        if (!popup) return;
        // Hiding comes before BackHome, so OnDisable has restored the input and closed the ad by
        // the time the screen leaves.
        popup->node()->SetActive(false);
        if (PopupUIGamePlay* screen = popup->popupUIGamePlay.get()) screen->BackHome();
    });
}

void PopupRVGold::OnClickButtonAds() {
    Feedback::Click(world());
    amountGoldPlus = 0;
    amountGoldPlusAds = 0;
    // The coins hang under parentCoinAnim and are driven by the world's tweener, so they are set
    // off before this node is hidden.
    Animate();
    node()->SetActive(false);
}

void PopupRVGold::MultiplyAmountGold(int number) {
    // The product is stored and shown, not saved: 3 times 50 puts 150 in the label.
    amountGoldPlusAds = number * amountGoldPlus;
    if (engine::Label* label = txtGoldSeeAds.get()) label->text = std::to_string(amountGoldPlusAds);
}

void PopupRVGold::Animate() {
    engine::Node* layer = parentCoinAnim.get();
    engine::Image* icon = iconGold.get();
    if (layer && icon) {
        layer->SetActive(true);
        engine::World& w = world();
        for (int i = 0; i < kCoins; ++i) {
            engine::Node* coin = w.pool().Spawn(objCoin, layer);
            // Skipped before flying_ is raised, so the count covers only coins that have a tween
            // to lower it again.
            if (!coin) continue;
            coin->SetActive(true);
            // Here speed is a sideways spread: at 240 the coins start up to 240 units left or
            // right of the layer's origin.
            const float x = static_cast<float>(w.random().Range(-speed, speed));
            coin->SetLocalPosition({x, 0.0f, 0.0f});
            const double duration = w.random().Range(0.4f, 1.1f);
            ++flying_;
            engine::Ref<engine::Node> ref(coin);
            engine::Ref<PopupRVGold> self(this);
            // This marks the last coin made, not the last to land; with flights of 0.4 to 1.1
            // seconds others may still be in the air.
            const bool last = i == kCoins - 1;
            w.tweens()
                .Move(coin, icon->node()->position(), duration)
                .OnComplete([self, ref, last] {
                    if (PopupRVGold* popup = self.get()) popup->CoinArrived(ref.get(), last);
                });
        }
    }
    if (AdsBreak* ads = AdsBreak::I()) ads->Show({}, "", false);
}

void PopupRVGold::CoinArrived(engine::Node* coin, bool last) {
    // Lowered even when the coin itself is gone, to match the increment made at its spawn.
    --flying_;
    if (coin) {
        coin->SetActive(false);
        world().pool().Despawn(coin);
    }
    if (last)
        if (GamePlayController* controller = GamePlayController::I())
            if (PopupUIGamePlay* screen = controller->UIGamePlay.get()) screen->UpdateTxtMoeney();
}

}  // namespace game
