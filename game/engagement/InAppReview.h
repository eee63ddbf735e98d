// The in-app review of the older rating panels: one instance, reached as InAppReview::Instance(). Each request
// asks the review service afresh, launches the review it yields, and falls back to the store application's
// details page when either step fails.
#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace sdk {
struct ReviewInfo;
class ReviewService;
}  // namespace sdk

namespace game {

class InAppReview : public engine::Component {
  public:
    static InAppReview* Instance();

    void Awake() override;
    void OnDestroy() override;

    void StartRequestReview();
    engine::Routine RequestReview();

    sdk::ReviewService* reviewManager = nullptr;
    std::shared_ptr<sdk::ReviewInfo> playReviewInfo;
    int storePagesOpened() const { return storePagesOpened_; }

  private:
    void OpenStorePage();
    int storePagesOpened_ = 0;
};

}  // namespace game
