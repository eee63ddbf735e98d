// The rating prompt: a panel with five stars that slides up over a backdrop. It is offered at every new quarter
// of a model, after a win and once on the way home, until the player gives any star rating. Five stars close
// it and launch the in-app review (the store's web page when the review cannot run); fewer open a feedback
// panel inside it. Its first offer is also what lets interstitials show (IsCallShowRate).
//
// Timing: every animation lasts `effectTime` on game time. The backdrop closes the prompt only once the panel
// has finished sliding in. Closing does not wait for the slide-out: play resumes at once, and after a win the
// gold popup follows at once. The review routine belongs to this component and runs on after the popup hides.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class Node;
class RectTransform;
class World;
}  // namespace engine
namespace sdk {
struct ReviewInfo;
class ReviewService;
}  // namespace sdk

namespace game {

class GamePlayController;

class RateManager : public engine::Component {
  public:
    static constexpr const char* KeyIsCallShowRate = "RateManager_IsCallShowRate";   // preference store
    static constexpr const char* KeyIsRated = "RateManager_IsRated";                 // preference store
    static constexpr const char* KeyIsCallShowRateBtnBack = "IsCallShowRateBtnBack"; // save store

    // Set on the layout.
    engine::Ref<GamePlayController> gamePlayController;
    std::vector<engine::Ref<engine::Node>> starsOn;   // the lit star images, in order
    engine::Ref<engine::RectTransform> starRow;
    engine::Ref<engine::RectTransform> startTransform;  // the star row's rest position
    engine::Ref<engine::RectTransform> topPoint;        // its raised position while the feedback panel shows
    engine::Ref<engine::Node> feedbackObj;
    engine::Ref<engine::Node> titleObject;
    engine::Ref<engine::RectTransform> container;     // the sliding panel
    engine::Ref<engine::Node> canvas;                 // the popup's drawing surface: active only while shown
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> btnBackdrop;
    engine::Ref<engine::Node> objSubmitGray;
    engine::Ref<engine::Node> objSubmitGreen;
    float effectTime = 0.2f;
    float panelHeight = 852.0f;

    // The persistent flags, class-wide: each read loads its key from the run's stores, each write saves it
    // (the preference flags are written to disk at once). Without stores they read false and write nothing.
    static bool IsCallShowRate();
    static void SetIsCallShowRate(bool value);
    static bool IsRated();
    static void SetIsRated(bool value);
    static bool IsCallShowRateBtnBack();
    static void SetIsCallShowRateBtnBack(bool value);

    void Start() override;
    void OnDestroy() override;

    // Offers the prompt; true when it may be shown (and, with isShowImmediate, is). The back path
    // (_isNoShowPopup) offers it at most once per installation.
    bool ShowIfSatisfiedCondition(bool isShowImmediate, bool _isNoShowPopup);
    void ShowPopup();
    void HidePopup();
    void OnStarClick(int value);   // 0 for one star .. 4 for five
    void ShowFeedback();
    void RateAndReview();
    engine::Routine InitReview(bool force);
    engine::Routine LaunchReview();
    void DirectlyOpen();           // the store's web details page of this application

    // What the state dump and the tests read.
    bool isShown() const;          // the drawing surface is on
    bool backdropArmed() const { return backdropArmed_; }
    bool showFB = false;           // the feedback panel has shown since the popup opened
    bool isNoShowPoup = false;
    bool isPauseAutoFill = false;
    bool _isShowMREC = false;
    int offers() const { return offers_; }              // offers this run
    int starClicks() const { return starClicks_; }      // star clicks this run
    int lastStar() const { return lastStar_; }          // the last star value clicked, -1 before any
    bool hasReviewInfo() const { return _playReviewInfo != nullptr; }

  private:
    GamePlayController* Controller() const;
    sdk::ReviewService* Review() const;
    void WireButtons();

    engine::Tween sequence1;
    engine::Tween sequence2;
    std::shared_ptr<sdk::ReviewInfo> _playReviewInfo;
    engine::RoutineHandle initReviewHandle_;
    uint64_t backdropSubscription_ = 0;
    bool backdropArmed_ = false;
    int offers_ = 0;
    int starClicks_ = 0;
    int lastStar_ = -1;
};

}  // namespace game
