// The routines run on the panel, so hiding it stops a star animation or a pending close.
#include "game/engagement/RatingPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/engagement/InAppReview.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/RotateWithMouse.h"

namespace game {
namespace {

// Holds what the older rating panels share: button wiring, the star animation and the step from a
// rating to feedback or review. A star tap stores its index in _rateCount and runs I_Choose, which
// enables the rate button; the derived class's handlers then call StartRate, and I_Rate finishes
// the job. Switching the node on and off saves and restores the controller's auto-fill pause, so
// derived classes must hide the panel by deactivating its node.
void SetStar(engine::Button* star, const std::string& sprite) {
    if (!star) return;
    if (engine::Image* image = star->node()->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

GamePlayController* RatingPanel::Controller() const {
    return gamePlayController.get() ? gamePlayController.get() : GamePlayController::I();
}

// Meant to run once per panel, since a second call would subscribe each handler again. The
// handlers capture this, so OnDestroy has to remove them; it pairs wired_[i] with
// subscriptions_[i], and the two lists must grow together. Missing buttons are skipped in both.
void RatingPanel::WireButtons() {
    auto wire = [this](engine::Button* button, std::function<void()> call) {
        if (!button) return;
        subscriptions_.push_back(button->onClick.Subscribe(std::move(call)));
        wired_.emplace_back(button);
    };
    for (std::size_t i = 0; i < _btnArray.size(); ++i)
        wire(_btnArray[i].get(), [this, i] { OnChooseStar(static_cast<int>(i)); });
    wire(_btnRate.get(), [this] { OnRateButton(); });
    wire(_btnLater.get(), [this] { OnLater(); });
    for (engine::Button* decline : {_btnNever.get(), _btnNoThanks.get(), _btnGiveFeedback.get()})
        wire(decline, [this] { OnDecline(); });
}

void RatingPanel::OnDestroy() {
    for (std::size_t i = 0; i < wired_.size(); ++i)
        if (engine::Button* button = wired_[i].get()) button->onClick.Unsubscribe(subscriptions_[i]);
    wired_.clear();
    subscriptions_.clear();
}

void RatingPanel::OnEnable() {
    if (GamePlayController* controller = Controller()) {
        isPauseAutoFill = controller->isPauseAutoFillWhenShowPopupRatting;
        controller->isPauseAutoFillWhenShowPopupRatting = true;
    }
}

void RatingPanel::OnDisable() {
    // Runs first so that a derived class can unlock play while the popup pause is still set.
    BeforeRestoringAutoFill();
    if (GamePlayController* controller = Controller())
        controller->isPauseAutoFillWhenShowPopupRatting = isPauseAutoFill;
}

void RatingPanel::UnlockGameplay() const {
    GamePlayController* controller = Controller();
    // Play stays locked while the controller's own pause is set, even though the panel is closing.
    if (!controller || controller->isPauseAutoFill) return;
    controller->UnLock();
    if (RotateWithMouse* rotation = controller->RotateWithMouse.get()) rotation->isPause = false;
}

void RatingPanel::Show() {
    node()->SetActive(true);
    OnShow();
}

void RatingPanel::OnShow() {
    for (const auto& star : _btnArray) SetStar(star.get(), _silverStar);
    // The rate button stays dead until I_Choose has finished lighting the stars, so no rating goes
    // out without a choice.
    if (engine::Button* rate = _btnRate.get()) rate->interactable = false;
    if (engine::Node* stars = _step1.get()) stars->SetActive(true);
    if (engine::Node* feedback = _step2.get()) feedback->SetActive(false);
}

void RatingPanel::OnChooseStar(int star) {
    _rateCount = star;
    StartCoroutine(I_Choose());
}

void RatingPanel::RateForUs(int rateCount) {
    _rateCount = rateCount;
    StartRate(rateCount);
}

void RatingPanel::StartRate(int rateCount) { StartCoroutine(I_Rate(rateCount)); }

void RatingPanel::StartInAppReview() {
    if (InAppReview* review = InAppReview::Instance()) review->StartRequestReview();
    else engine::Log::Error("RatingPanel: no InAppReview in this scene; the review is not requested");
}

engine::Routine RatingPanel::I_Choose() {
    for (const auto& star : _btnArray) SetStar(star.get(), _silverStar);
    // Star index 2 turns images 0, 1 and 2 gold with a kStarStep pause after each, so the rate
    // button wakes after three pauses. The size check covers a layout with fewer buttons.
    for (int i = 0; i <= _rateCount && i < static_cast<int>(_btnArray.size()); ++i) {
        SetStar(_btnArray[static_cast<std::size_t>(i)].get(), _goldStar);
        co_await engine::Wait(kStarStep);
    }
    if (engine::Button* rate = _btnRate.get()) rate->interactable = true;
    if (_rateCount == 4) OnFiveStarsChosen();
}

// Indices 0 to 3, one to four stars, swap to the feedback step and leave the panel open. Index 4
// asks for the review, waits 4 * kStarStep + 0.5 and closes.
engine::Routine RatingPanel::I_Rate(int rateCount) {
    if (rateCount <= 3) {
        BeforeFeedbackStep();
        if (engine::Node* stars = _step1.get()) stars->SetActive(false);
        if (engine::Node* feedback = _step2.get()) feedback->SetActive(true);
        co_return;
    }
    StartInAppReview();
    co_await engine::Wait(rateCount * kStarStep + 0.5);
    // Has to be the last step, because hiding the panel stops the routines that run on it.
    Hide();
}

}  // namespace game
