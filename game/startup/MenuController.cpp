// The script's texts are the loading screen's own; a step that names no label leaves it as it was. Each fill
// of the bar kills the one before, so that all three fills visibly start again from 0.
#include "game/startup/MenuController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tweener.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/data/KeyES3Manager.h"
#include "game/startup/AppOpenHandOff.h"
#include "game/startup/UIPopupAgeSelect.h"

namespace game {
namespace {

constexpr const char* kTitleLoading = "Loading...";
constexpr const char* kTitleTips = "Tips & trick";
constexpr const char* kDesOpening =
    "Creating your unique stunning 3D artwork with magnetic balls has never been more fun!";
constexpr const char* kDesRotate = "Rotate, zoom, and tilt the board to view your masterpiece from different angles.";
constexpr const char* kDesEnjoy = "Enjoy anytime, anywhere, and have fun with the power of magnets.";
constexpr const char* kTopBarOpening = "Checking ATT";

}  // namespace

std::string MenuController::FirstTexts() {
    return std::string(kTopBarOpening) + kTitleLoading + kDesOpening;
}

MenuController::MenuController() : handOff_(std::make_shared<AppOpenHandOff>()) {}

MenuController::~MenuController() = default;

void MenuController::Awake() {
    // Without it the first auto-fill would take the finished-tutorial path.
    engine::World& w = world();
    if (w.hasSaves() && !w.saves().KeyExists(KeyES3Manager::KeyTut)) w.saves().Save(KeyES3Manager::KeyTut, false);
    Singleton<MenuController>::Awake();
}

void MenuController::Start() {
    engine::World& w = world();
    w.time().SetTimeScale(1.0f);
    if (w.hasPlatform()) {
        w.platform().SetTargetFrameRate(60);
        w.platform().SetVSyncCount(0);
    }
    StartCoroutine(IE_LoadingPreSelectAge());
}

void MenuController::Update() {
    if (_isPassMrecLoaded) return;
    const AdsManager* ads = AdsManager::Instance();
    if (world().time().realTime() >= _timeStartCheckMRec + kMrecWaitLimit || (ads && ads->IsMrecLoaded))
        _isPassMrecLoaded = true;
}

engine::Routine MenuController::IE_LoadingPreSelectAge() {
    ShowLoadingTexts(kTopBarOpening, kTitleLoading, kDesOpening);
    RestartFill(kOpeningFill);
    co_await engine::Wait(kTextStep);
    SetTextTopBar("Admob initialize ...");
    co_await engine::Wait(kTextStep);
    SetTextTopBar("Firebase manager getting remote config...");
    co_await engine::Wait(kTextStep);
    SetTextTopBar("Checking ... Resource data ...");
    co_await engine::Wait(kTextStep);

    engine::World& w = world();
    const bool shownBefore = w.hasSaves() && w.saves().Load<bool>(KeyFirstTime, false);
    if (shownBefore) {
        path_ = Path::LaterRun;
        engine::Log::Trace("MenuController: later run, interstitial then app-open ad");
        co_await IE_ShowAdsLoading(true);
        StartCoroutine(IE_LoadingAfterSelectAge());
        engine::Log::Trace("MenuController: closing texts started");
        co_return;
    }

    path_ = Path::FirstRun;
    _timeStartCheckMRec = w.time().realTime();
    // An MREC that loaded before now lets the gate show in this very frame.
    if (!_isPassMrecLoaded) co_await engine::WaitUntil([this] { return _isPassMrecLoaded; });
    if (engine::Node* holder = _goShowMREC.get()) holder->SetActive(true);
    if (UIPopupAgeSelect* gate = _popupAgeSelect.get()) gate->node()->SetActive(true);
    if (engine::Node* loading = _popupLoading.get()) loading->SetActive(false);
    StartCoroutine(IE_ShowPopupSelectAge());
    engine::Log::Trace("MenuController: first run, age gate shown");
    // Saved now, not when the gate closes: a run ended with the gate open takes the later-run path next time.
    if (w.hasSaves()) w.saves().Save(KeyFirstTime, true);
}

engine::Routine MenuController::IE_ShowPopupSelectAge() {
    SetTextTopBar("Thanks for choosing our game!");
    co_await engine::Wait(kAdGrace);
    SetTextTopBar("Choosing your birth year!");
}

void MenuController::ClosePopupSelectAge(bool isShowInter) {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
    if (engine::Node* holder = _goShowMREC.get()) holder->SetActive(false);
    if (UIPopupAgeSelect* gate = _popupAgeSelect.get()) gate->node()->SetActive(false);
    if (engine::Node* loading = _popupLoading.get()) loading->SetActive(true);
    engine::Log::Trace(std::string("MenuController: age gate closed ") + (isShowInter ? "by confirm" : "by itself"));
    StartCoroutine(IE_ShowAdsLoading(isShowInter));
    StartCoroutine(IE_LoadingAfterSelectAge());
}

engine::Routine MenuController::IE_ShowAdsLoading(bool isShowInter) {
    if (!isShowInter) {
        RequestAppOpen();
        co_return;
    }
    // Shared with the close callback, which may run after this screen is gone (an interstitial still open when
    // the game scene comes in).
    auto closed = std::make_shared<bool>(false);
    std::shared_ptr<AppOpenHandOff> handOff = handOff_;
    auto onClose = [closed, handOff] {
        engine::Log::Trace("MenuController: interstitial closed, app-open ad next");
        *closed = true;
        handOff->Request();
    };
    AdmobManager* admob = AdmobManager::Instance();
    if (!admob) engine::Log::Error("Interstitial ad is not ready yet.");
    const bool shown = admob && admob->ShowInterstitial(onClose);
    co_await engine::Wait(kAdGrace);
    // An interstitial still on screen asks for the app-open ad itself when it closes (or fails to open): asking
    // now as well would be a second request, refused while the interstitial covers the screen.
    if (!*closed && !shown) RequestAppOpen();
}

engine::Routine MenuController::IE_LoadingAfterSelectAge() {
    ShowLoadingTexts("Loading game scene...", kTitleTips, kDesRotate);
    RestartFill(kClosingFill);
    co_await engine::Wait(kAdGrace);
    SetTextTopBar("Loading ... Please wait!");
    if (engine::Label* des = _tmpDesLoading.get()) des->SetText(kDesEnjoy);
    co_await engine::Wait(kAdGrace);
    StartCoroutine(IE_LoadingAfterShowInters());
}

engine::Routine MenuController::IE_LoadingAfterShowInters() {
    ShowLoadingTexts("Thanks for watching video ...!", kTitleTips, kDesRotate);
    RestartFill(kClosingFill);
    co_await engine::Wait(kAdGrace);
    if (engine::Label* des = _tmpDesLoading.get()) des->SetText(kDesEnjoy);
    co_await engine::Wait(kAdGrace);
    SetTextTopBar("Time to show ads ... Please wait!");
    co_await engine::Wait(0.25);
    co_await engine::Wait(kAdGrace);
    // Both asked for at once; the scene manager runs them in order within one frame, so no frame is empty.
    sceneSwitchRequested_ = true;
    engine::SceneManager& scenes = world().scenes();
    scenes.UnloadSceneAsync(startupSceneIndex);
    scenes.LoadSceneAsync(gameSceneIndex);
}

void MenuController::SetTextTopBar(const std::string& text) {
    if (engine::Label* label = _tmpTopBar.get()) label->SetText(text);
}

void MenuController::RequestAppOpen() {
    handOff_->Request();
}

bool MenuController::appOpenRequested() const {
    return handOff_->requested();
}

std::string MenuController::topBarText() const {
    const engine::Label* label = _tmpTopBar.get();
    return label ? static_cast<const std::string&>(label->text) : std::string();
}

float MenuController::loadingFill() const {
    const engine::Image* bar = _imgLoadingFill.get();
    return bar ? bar->fillAmount() : 0.0f;
}

void MenuController::ShowLoadingTexts(const std::string& topBar, const std::string& title,
                                      const std::string& description) {
    SetTextTopBar(topBar);
    if (engine::Label* label = _tmpTitleLoading.get()) label->SetText(title);
    if (engine::Label* label = _tmpDesLoading.get()) label->SetText(description);
}

void MenuController::RestartFill(double duration) {
    engine::Image* bar = _imgLoadingFill.get();
    if (!bar) return;
    engine::Tweener& tweens = world().tweens();
    tweens.KillTarget(bar);
    bar->SetFillAmount(0.0f);
    engine::Ref<engine::Image> ref(bar);
    tweens.FillAmount(
        bar, [ref] { return ref.get() ? ref->fillAmount() : 1.0f; },
        [ref](float v) {
            if (engine::Image* b = ref.get()) b->SetFillAmount(v);
        },
        1.0f, duration);
}

}  // namespace game
