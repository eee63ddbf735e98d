// The flags are read through the run's stores on every access, so two components (or a new run) always agree
// on them; the popup's look is made by RatePopupBuilder.
#include "game/engagement/RateManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tweener.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/engagement/MrecSwap.h"
#include "game/engagement/StoreSettings.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/RotateWithMouse.h"
#include "game/screens/PopupUIGamePlay.h"
#include "sdk/review/ReviewService.h"

namespace game {
namespace {

// Runs the rating prompt from offer to answer. An offer passes the saved flags and may open the
// popup; a star click then leads either to the feedback panel or to the in-app review, and
// HidePopup closes the popup and gives play back. The review information is requested at start and
// kept until a launch uses it up. sequence1 carries the popup's slide and fade in both directions,
// while sequence2 carries the feedback animation, so each can be killed without touching the
// other. ShowPopup saves the ad and auto-fill state that HidePopup restores, so the calls go in
// pairs.
engine::World* RunWorld() { return engine::World::Current(); }

// Flags are stored as integers, and only exactly 1 reads as true; a missing key falls back to 0
// and so to false.
bool ReadPref(const char* key) {
    engine::World* world = RunWorld();
    return world && world->hasPrefs() && world->prefs().GetInt(key, 0) == 1;
}

void WritePref(const char* key, bool value) {
    engine::World* world = RunWorld();
    if (!world || !world->hasPrefs()) return;
    world->prefs().SetInt(key, value ? 1 : 0);
    world->prefs().Flush();
}

}  // namespace

bool RateManager::IsCallShowRate() { return ReadPref(KeyIsCallShowRate); }
void RateManager::SetIsCallShowRate(bool value) { WritePref(KeyIsCallShowRate, value); }
bool RateManager::IsRated() { return ReadPref(KeyIsRated); }
void RateManager::SetIsRated(bool value) { WritePref(KeyIsRated, value); }

// This flag lives in the save store, unlike the other two, so clearing the preferences does not
// bring the back-path offer back.
bool RateManager::IsCallShowRateBtnBack() {
    engine::World* world = RunWorld();
    return world && world->hasSaves() && world->saves().Load(KeyIsCallShowRateBtnBack, false);
}

void RateManager::SetIsCallShowRateBtnBack(bool value) {
    engine::World* world = RunWorld();
    if (world && world->hasSaves()) world->saves().Save(KeyIsCallShowRateBtnBack, value);
}

GamePlayController* RateManager::Controller() const {
    return gamePlayController.get() ? gamePlayController.get() : GamePlayController::I();
}

sdk::ReviewService* RateManager::Review() const { return sdk::ReviewService::Of(world()); }

// Reads the surface's own switch, which stays on until the slide-out completes, so this is still
// true for effectTime after HidePopup.
bool RateManager::isShown() const {
    const engine::Node* surface = canvas.get();
    return surface && surface->activeSelf();
}

// Asks for the review information early, so that a five-star click can usually launch without
// waiting. Passing false keeps a failure here from opening the store page unasked.
void RateManager::Start() { initReviewHandle_ = StartCoroutine(InitReview(false)); }

void RateManager::OnDestroy() {
    // The tween setters hold plain pointers to the panel, the group and the star row, so the
    // tweens must not run on after this component is gone.
    sequence1.Kill();
    sequence2.Kill();
    if (engine::Button* backdrop = btnBackdrop.get(); backdrop && backdropSubscription_)
        backdrop->onClick.Unsubscribe(backdropSubscription_);
}

// The back path uses up its single offer before the rated check. On a first call with
// _isNoShowPopup true, a player who has rated gets false, yet the flag is saved; the second such
// call stops at the flag and changes nothing else.
bool RateManager::ShowIfSatisfiedCondition(bool isShowImmediate, bool _isNoShowPopup) {
    if (_isNoShowPopup) {
        if (IsCallShowRateBtnBack()) return false;
        SetIsCallShowRateBtnBack(true);
    }
    isNoShowPoup = _isNoShowPopup;
    SetIsCallShowRate(true);
    if (IsRated()) return false;
    ++offers_;
    engine::Log::Trace(std::string("RateManager: the rating prompt is offered") +
                       (_isNoShowPopup ? " on the way home" : ""));
    if (isShowImmediate) ShowPopup();
    return true;
}

// Puts every part back to its starting look, because the same nodes serve each showing and the
// last one may have ended with the stars raised and the feedback open.
void RateManager::ShowPopup() {
    _isShowMREC = MrecSwap::IsShowing();
    if (_isShowMREC) MrecSwap::Hide();
    if (GamePlayController* controller = Controller()) {
        // Keeps the controller's earlier value rather than assuming false, so a pause that was
        // already set survives the popup.
        isPauseAutoFill = controller->isPauseAutoFillWhenShowPopupRatting;
        controller->isPauseAutoFillWhenShowPopupRatting = true;
    }
    if (engine::Node* title = titleObject.get()) title->SetActive(true);
    if (engine::RectTransform* row = starRow.get())
        if (engine::RectTransform* rest = startTransform.get()) row->SetAnchoredPosition(rest->anchoredPosition());
    if (engine::Node* feedback = feedbackObj.get()) feedback->SetLocalScale(glm::vec3(0.0f));
    if (engine::Node* gray = objSubmitGray.get()) gray->SetActive(true);
    if (engine::Node* green = objSubmitGreen.get()) green->SetActive(false);
    for (const auto& star : starsOn)
        if (engine::Node* lit = star.get()) lit->SetActive(false);
    showFB = false;
    engine::Log::Trace("RateManager: popup shown");
    if (engine::Node* surface = canvas.get()) surface->SetActive(true);
    engine::RectTransform* panel = container.get();
    // The panel starts one full height below its rest position: with panelHeight 852 it slides
    // from y = -852 to 0.
    if (panel) panel->SetAnchoredPosition({0.0f, -panelHeight});
    engine::Button* backdrop = btnBackdrop.get();
    if (backdrop && backdropSubscription_) backdrop->onClick.Unsubscribe(backdropSubscription_);
    backdropSubscription_ = 0;
    backdropArmed_ = false;

    // Stops a slide-out that is still running when the popup is reopened; its completion would
    // switch off the surface that was just switched on.
    sequence1.Kill();
    engine::Tweener& tweens = world().tweens();
    sequence1 = tweens.Sequence();
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->alpha = 0.0f;
        sequence1.Append(tweens.Float(
                                   group, [group] { return float(group->alpha); },
                                   [group](float a) { group->alpha = a; }, 1.0f, effectTime)
                             .SetEase(engine::Ease::Linear));
    }
    if (panel)
        sequence1.Join(tweens.Float(
                                 panel, [panel] { return panel->anchoredPosition().y; },
                                 [panel](float y) { panel->SetAnchoredPosition({0.0f, y}); }, 0.0f, effectTime)
                           .SetEase(engine::Ease::Linear));
    // The completion and the click handler both reach the component through a Ref and test it, so
    // neither touches it once it has been destroyed.
    engine::Ref<RateManager> self(this);
    sequence1.OnComplete([self] {
        RateManager* rate = self.get();
        engine::Button* button = rate ? rate->btnBackdrop.get() : nullptr;
        if (!button) return;
        rate->backdropSubscription_ = button->onClick.Subscribe([self] {
            if (RateManager* r = self.get()) r->HidePopup();
        });
        rate->backdropArmed_ = true;
    });
    // Repeated here for callers that open the popup directly, without going through an offer.
    SetIsCallShowRate(true);
}

// The value is the star's index, so 2 lights images 0, 1 and 2, which is three stars, and turns
// off any above them. Values 0 to 3 lead to the feedback panel and 4 to the review. The rated flag
// is saved for each of them, so a low rating also ends later offers.
void RateManager::OnStarClick(int value) {
    if (engine::Node* gray = objSubmitGray.get()) gray->SetActive(false);
    if (engine::Node* green = objSubmitGreen.get()) green->SetActive(true);
    for (std::size_t i = 0; i < starsOn.size(); ++i)
        if (engine::Node* lit = starsOn[i].get()) lit->SetActive(value >= static_cast<int>(i));
    ++starClicks_;
    lastStar_ = value;
    if (value < 4) ShowFeedback();
    else RateAndReview();
    SetIsRated(true);
}

void RateManager::ShowFeedback() {
    // A second low choice relights the stars but must not restart the animation; ShowPopup clears
    // the guard for the next showing.
    if (showFB) return;
    showFB = true;
    engine::Node* feedback = feedbackObj.get();
    if (feedback) feedback->SetLocalScale(glm::vec3(0.0f));
    if (engine::Node* title = titleObject.get()) title->SetActive(false);
    sequence2.Kill();
    engine::Tweener& tweens = world().tweens();
    sequence2 = tweens.Sequence();
    engine::RectTransform* row = starRow.get();
    engine::RectTransform* top = topPoint.get();
    if (row && top) {
        // The row and its two marks share a parent, so the row moves along its anchored height.
        const float x = row->anchoredPosition().x;
        // With the positions RatePopupBuilder sets, the row climbs from -330 to -150, a rise of
        // 180 units, while the feedback panel grows from scale 0 to 1.
        sequence2.Append(tweens.Float(
                                   row, [row] { return row->anchoredPosition().y; },
                                   [row, x](float y) { row->SetAnchoredPosition({x, y}); },
                                   top->anchoredPosition().y, effectTime)
                             .SetEase(engine::Ease::Linear));
    }
    if (feedback)
        sequence2.Join(tweens.Scale(feedback, 1.0f, effectTime).SetEase(engine::Ease::Linear));
}

void RateManager::RateAndReview() {
    // Hiding switches off only the popup's surface, so the routine, which runs on this component,
    // is not cut short by the next line.
    StartCoroutine(LaunchReview());
    HidePopup();
}

void RateManager::HidePopup() {
    if (_isShowMREC) MrecSwap::Show();
    // Drops the close handler before the slide-out begins, so a tap on the fading backdrop cannot
    // close the popup a second time and repeat the steps below. The stored subscription is zeroed
    // because its handler no longer exists.
    if (engine::Button* backdrop = btnBackdrop.get()) backdrop->onClick.Clear();
    backdropSubscription_ = 0;
    backdropArmed_ = false;

    // Killing the slide-in also drops its completion, which would otherwise arm the backdrop again
    // while the popup is leaving.
    sequence1.Kill();
    engine::Tweener& tweens = world().tweens();
    sequence1 = tweens.Sequence();
    if (engine::RectTransform* panel = container.get())
        sequence1.Append(tweens.Float(
                                   panel, [panel] { return panel->anchoredPosition().y; },
                                   [panel](float y) { panel->SetAnchoredPosition({0.0f, y}); }, -panelHeight,
                                   effectTime)
                             .SetEase(engine::Ease::Linear));
    if (engine::CanvasGroup* group = canvasGroup.get())
        sequence1.Join(tweens.Float(
                                 group, [group] { return float(group->alpha); },
                                 [group](float a) { group->alpha = a; }, 0.0f, effectTime)
                           .SetEase(engine::Ease::Linear));
    engine::Ref<engine::Node> surface = canvas;
    sequence1.OnComplete([surface] {
        if (engine::Node* node = surface.get()) node->SetActive(false);
    });

    GamePlayController* controller = Controller();
    // This is the controller's own isPauseAutoFill, not the member of the same name here, which
    // holds the saved popup flag. While the controller's is set, play stays locked.
    if (controller && !controller->isPauseAutoFill) {
        controller->UnLock();
        if (game::RotateWithMouse* rotation = controller->RotateWithMouse.get()) rotation->isPause = false;
    }
    isNoShowPoup = false;
    if (controller) controller->isPauseAutoFillWhenShowPopupRatting = isPauseAutoFill;
    ModelController* model = controller ? controller->model.get() : nullptr;
    if (model && model->isDone)
        if (PopupUIGamePlay* screen = controller->UIGamePlay.get()) screen->ShowPopupRVGoldEndRate();
}

// Asks the service for review information and waits for its answer. Success fills _playReviewInfo;
// on failure only a forced call opens the store page, since then the player is already waiting for
// a result.
engine::Routine RateManager::InitReview(bool force) {
    sdk::ReviewService* review = Review();
    if (!review) {
        engine::Log::Error("RateManager: no in-app review service in this run");
        if (force) DirectlyOpen();
        co_return;
    }
    struct Answer {
        bool done = false;
        std::optional<sdk::ReviewInfo> info;
        sdk::ReviewErrorCode code = sdk::ReviewErrorCode::NoError;
    };
    // Shared with the callback, so an answer arriving after LaunchReview has stopped this routine
    // still has somewhere valid to write.
    auto answer = std::make_shared<Answer>();
    review->RequestReviewFlow([answer](std::optional<sdk::ReviewInfo> info, sdk::ReviewErrorCode code) {
        answer->done = true;
        answer->info = info;
        answer->code = code;
    });
    // The wait captures a plain pointer: the shared answer outlives it, and a capture with a destructor in a
    // co_await expression is destroyed twice by GCC 12.
    const Answer* pending = answer.get();
    co_await engine::WaitUntil([pending] { return pending->done; });
    // Both are needed: an answer without an error but also without information counts as a
    // failure.
    if (answer->code == sdk::ReviewErrorCode::NoError && answer->info) {
        _playReviewInfo = std::make_shared<sdk::ReviewInfo>(*answer->info);
        co_return;
    }
    engine::Log::Error(std::string("RateManager: the review flow could not be prepared (") +
                       sdk::NameOf(answer->code) + ")");
    if (force) DirectlyOpen();
}

engine::Routine RateManager::LaunchReview() {
    if (!_playReviewInfo) {
        // The request made at start may still be waiting; it is stopped so that just one
        // preparation goes on to fill _playReviewInfo.
        if (initReviewHandle_) StopCoroutine(initReviewHandle_);
        initReviewHandle_ = {};
        co_await InitReview(true);
    }
    // A forced preparation that failed has opened the store page already: a launch without information
    // could only fail and open it a second time.
    sdk::ReviewService* review = Review();
    if (!_playReviewInfo || !review) co_return;
    // An empty optional means no answer yet, so even NoError can be told apart from still waiting.
    auto done = std::make_shared<std::optional<sdk::ReviewErrorCode>>();
    review->LaunchReviewFlow(*_playReviewInfo, [done](sdk::ReviewErrorCode code) { *done = code; });
    const std::optional<sdk::ReviewErrorCode>* launched = done.get();
    co_await engine::WaitUntil([launched] { return launched->has_value(); });
    // The information serves one launch, whether it succeeded or failed; the next launch finds
    // none and prepares a new one. It is released only after the answer, so it stays alive while
    // the flow runs.
    _playReviewInfo.reset();
    if (**done != sdk::ReviewErrorCode::NoError) {
        engine::Log::Error(std::string("RateManager: the review could not be launched (") + sdk::NameOf(**done) +
                           ")");
        DirectlyOpen();
    }
}

// Prefers the review service and turns to the platform's URL opener only without one; with
// neither, nothing opens.
void RateManager::DirectlyOpen() {
    if (sdk::ReviewService* review = Review()) {
        review->OpenStorePage(store::WebDetailsUrl());
    } else if (world().hasPlatform()) {
        world().platform().OpenUrl(store::WebDetailsUrl());
    }
}

}  // namespace game
