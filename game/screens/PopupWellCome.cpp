// The bar takes load time + 3 s on every launch, with or without an app-open ad, so the wait never depends on
// the ad network.
#include "game/screens/PopupWellCome.h"

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tweener.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/Feedback.h"
#include "game/data/KeyES3Manager.h"

namespace game {

void PopupWellCome::Awake() {
    engine::World& w = world();
    if (w.hasSaves() && !w.saves().KeyExists(KeyES3Manager::KeyTut)) w.saves().Save(KeyES3Manager::KeyTut, false);
}

void PopupWellCome::Start() { StartCoroutine(IE_Load()); }

engine::Routine PopupWellCome::IE_Load() {
    const double loadTime = kLoadTime;
    engine::Image* bar = _imgFillLoading.get();
    if (bar) bar->SetFillAmount(0.0f);
    co_await engine::EndOfFrame();
    gameScene_ = world().scenes().LoadSceneAsync(gameSceneIndex);
    if (gameScene_) gameScene_->allowSceneActivation = false;
    if (bar) {
        engine::Ref<engine::Image> ref(bar);
        world()
            .tweens()
            .FillAmount(
                bar, [ref] { return ref.get() ? ref->fillAmount() : 1.0f; },
                [ref](float v) {
                    if (engine::Image* b = ref.get()) b->SetFillAmount(v);
                },
                1.0f, loadTime + kExtraTime)
            .SetEase(engine::Ease::Linear);
    }
    co_await engine::Wait(loadTime + kExtraTime);
    if (AdmobManager* admob = AdmobManager::Instance()) admob->ShowBanner();
    // The app-open ad belongs to the ads facade, which has no app-open ad yet: the game scene comes in now.
    LetGameSceneIn();
}

void PopupWellCome::LetGameSceneIn() {
    if (gameScene_)
        gameScene_->allowSceneActivation = true;
    else
        world().scenes().LoadScene(gameSceneIndex);
}

void PopupWellCome::OnClickButtonPlay() {
    Feedback::ClickSound();
    node()->SetActive(false);
}

}  // namespace game
