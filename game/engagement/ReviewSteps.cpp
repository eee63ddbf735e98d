// The answers are shared with the service's callbacks, so a routine stopped while waiting leaves nothing dangling.
#include "game/engagement/ReviewSteps.h"

namespace game {

std::shared_ptr<ReviewStep> RequestReviewStep(sdk::ReviewService& review) {
    auto step = std::make_shared<ReviewStep>();
    review.RequestReviewFlow([step](std::optional<sdk::ReviewInfo> info, sdk::ReviewErrorCode code) {
        step->info = info;
        step->code = code;
        step->done = true;
    });
    return step;
}

std::shared_ptr<ReviewStep> LaunchReviewStep(sdk::ReviewService& review, const sdk::ReviewInfo& info) {
    auto step = std::make_shared<ReviewStep>();
    review.LaunchReviewFlow(info, [step](sdk::ReviewErrorCode code) {
        step->code = code;
        step->done = true;
    });
    return step;
}

}  // namespace game
