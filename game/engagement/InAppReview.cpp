// Both review steps answer on a later frame; the routine waits for each once a frame.
#include "game/engagement/InAppReview.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/engagement/StoreSettings.h"
#include "sdk/review/ReviewService.h"

namespace game {
namespace {
engine::Ref<InAppReview> gInstance;
}  // namespace

InAppReview* InAppReview::Instance() { return gInstance.get(); }

void InAppReview::Awake() { gInstance = engine::Ref<InAppReview>(this); }

void InAppReview::OnDestroy() {
    if (gInstance.get() == this) gInstance = engine::Ref<InAppReview>();
}

void InAppReview::StartRequestReview() { StartCoroutine(RequestReview()); }

void InAppReview::OpenStorePage() {
    ++storePagesOpened_;
    if (reviewManager) reviewManager->OpenStorePage(store::MarketDetailsUrl());
}

engine::Routine InAppReview::RequestReview() {
    reviewManager = sdk::ReviewService::Of(world());
    if (!reviewManager) {
        engine::Log::Error("InAppReview: no in-app review service in this run");
        co_return;
    }
    struct Request {
        bool done = false;
        std::optional<sdk::ReviewInfo> info;
        sdk::ReviewErrorCode code = sdk::ReviewErrorCode::NoError;
    };
    auto request = std::make_shared<Request>();
    reviewManager->RequestReviewFlow([request](std::optional<sdk::ReviewInfo> info, sdk::ReviewErrorCode code) {
        request->done = true;
        request->info = info;
        request->code = code;
    });
    // Plain pointers in the waits: GCC 12 destroys a capture with a destructor twice inside co_await.
    const Request* asked = request.get();
    co_await engine::WaitUntil([asked] { return asked->done; });
    if (request->code != sdk::ReviewErrorCode::NoError || !request->info) {
        engine::Log::Error(std::string("InAppReview: the review flow could not be prepared (") +
                           sdk::NameOf(request->code) + ")");
        OpenStorePage();
        co_return;
    }
    playReviewInfo = std::make_shared<sdk::ReviewInfo>(*request->info);
    auto launched = std::make_shared<std::optional<sdk::ReviewErrorCode>>();
    reviewManager->LaunchReviewFlow(*playReviewInfo, [launched](sdk::ReviewErrorCode code) { *launched = code; });
    const std::optional<sdk::ReviewErrorCode>* answer = launched.get();
    co_await engine::WaitUntil([answer] { return answer->has_value(); });
    playReviewInfo.reset();
    if (**launched != sdk::ReviewErrorCode::NoError) {
        engine::Log::Error(std::string("InAppReview: the review could not be launched (") + sdk::NameOf(**launched) +
                           ")");
        OpenStorePage();
    }
}

}  // namespace game
