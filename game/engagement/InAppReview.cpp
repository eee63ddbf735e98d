// Both review steps answer on a later frame; the routine waits for each once a frame.
#include "game/engagement/InAppReview.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/engagement/ReviewSteps.h"
#include "game/engagement/StoreSettings.h"
#include "sdk/review/ReviewService.h"

namespace game {
namespace {
// The instance that woke last; a later Awake replaces an earlier one.
engine::Ref<InAppReview> gInAppReview;
}  // namespace

InAppReview* InAppReview::Instance() { return gInAppReview.get(); }

void InAppReview::Awake() { gInAppReview = engine::Ref<InAppReview>(this); }

void InAppReview::OnDestroy() {
    // Cleared only while it still points here, so destroying a replaced copy does not unregister
    // its successor.
    if (gInAppReview.get() == this) gInAppReview = engine::Ref<InAppReview>();
}

void InAppReview::StartRequestReview() { StartCoroutine(RequestReview()); }

// The counter goes up before the service is checked, so it counts the attempts, not the pages that
// really opened.
void InAppReview::OpenStorePage() {
    ++storePagesOpened_;
    if (reviewManager) reviewManager->OpenStorePage(store::MarketDetailsUrl());
}

// Runs two steps in order, request then launch, and either failure ends at the store page. A
// missing service ends the routine with a log line alone, because the store page is opened through
// that same service.
engine::Routine InAppReview::RequestReview() {
    reviewManager = sdk::ReviewService::Of(world());
    if (!reviewManager) {
        engine::Log::Error("InAppReview: no in-app review service in this run");
        co_return;
    }
    // Plain pointers in the waits: GCC 12 destroys a capture with a destructor twice inside co_await.
    const std::shared_ptr<ReviewStep> request = RequestReviewStep(*reviewManager);
    // The raw pointer stays valid during the wait because `request`, a local of this routine, owns
    // the step until the routine ends.
    const ReviewStep* asked = request.get();
    co_await engine::WaitUntil([asked] { return asked->done; });
    // A step that finishes without an error but brings no info counts as failed too; this also
    // guards the dereference of `info` below.
    if (request->failed() || !request->info) {
        engine::Log::Error(std::string("InAppReview: the review flow could not be prepared (") +
                           sdk::NameOf(request->code) + ")");
        OpenStorePage();
        co_return;
    }
    playReviewInfo = std::make_shared<sdk::ReviewInfo>(*request->info);
    const std::shared_ptr<ReviewStep> launch = LaunchReviewStep(*reviewManager, *playReviewInfo);
    const ReviewStep* launched = launch.get();
    co_await engine::WaitUntil([launched] { return launched->done; });
    // The info serves one launch only, so it is dropped on success and failure alike, before the
    // result is looked at.
    playReviewInfo.reset();
    if (launch->failed()) {
        engine::Log::Error(std::string("InAppReview: the review could not be launched (") + sdk::NameOf(launch->code) +
                           ")");
        OpenStorePage();
    }
}

}  // namespace game
