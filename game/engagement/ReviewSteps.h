// The two steps of an in-app review as answers a routine waits for once a frame: request the review flow
// (review information or an error), launch it with that information (an error code).
#pragma once
#include <memory>
#include <optional>

#include "sdk/review/ReviewErrorCode.h"
#include "sdk/review/ReviewService.h"

namespace game {

struct ReviewStep {
    bool done = false;
    std::optional<sdk::ReviewInfo> info;   // a request's answer
    sdk::ReviewErrorCode code = sdk::ReviewErrorCode::NoError;
    bool failed() const { return code != sdk::ReviewErrorCode::NoError; }
};

std::shared_ptr<ReviewStep> RequestReviewStep(sdk::ReviewService& review);
std::shared_ptr<ReviewStep> LaunchReviewStep(sdk::ReviewService& review, const sdk::ReviewInfo& info);

}  // namespace game
