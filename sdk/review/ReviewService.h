// The in-app review service of the desktop. Its two operations answer as the store's do, on the main thread
// and on a later frame: request the review flow (review information, or an error), and launch it with that
// information (the test review sheet opens; the launch answers when the sheet closes, whatever the player
// chose). The store page, the fallback of a failed review, opens through the platform, web and store
// addresses only. Scripts make either operation fail (`review fail request|launch|none`).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/platform/WorldService.h"
#include "sdk/review/ReviewErrorCode.h"
#include "sdk/review/ReviewSheet.h"

namespace sdk {

struct ReviewInfo {
    int token = 0;   // one launch per information, as the store allows
};

class ReviewService final : public engine::WorldService<ReviewService>, public engine::FrameSystem {
public:
    using RequestDone = std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;
    enum class Failure { None, Request, Launch };

    ~ReviewService() override;

    void Attach(engine::World& world);   // found as ReviewService::Of(world); its turn runs each frame
    void Detach();
    void RunFrame(engine::World& world) override;

    void RequestReviewFlow(RequestDone done);
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done);
    // Opens a store or web address through the platform; false (logged) when refused or not opened.
    bool OpenStorePage(const std::string& url);

    void SetFailure(Failure failure) { failure_ = failure; }
    const ReviewSheet& sheet() const { return sheet_; }
    nlohmann::json Dump() const;

private:
    struct Answer {
        std::function<void()> run;
    };

    engine::World* world_ = nullptr;
    ReviewSheet sheet_;
    Failure failure_ = Failure::None;
    std::vector<Answer> answers_;   // run on the next frame turn
    int nextToken_ = 1;
    int lastLaunchedToken_ = 0;
    int requests_ = 0;
    int launches_ = 0;
    int submitted_ = 0;
    int dismissed_ = 0;
    int lastStars_ = 0;
    std::vector<std::string> storePages_;
};

}  // namespace sdk
