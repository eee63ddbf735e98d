// Answers wait for the next frame turn so that no caller ever sees its callback run inside its own call.
#include "sdk/review/ReviewService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace sdk {

// Turns review calls into queued answers that RunFrame delivers. A request hands out a numbered
// ReviewInfo; an accepted launch spends it, opens the sheet on the next turn and queues its own
// answer when the sheet closes, so it takes at least two turns. Attach has to come first, because
// the queue runs as a system of the world. Detach drops the answers still queued without calling
// them.
const char* NameOf(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        default:
            return "ErrorLaunchingFlow";
    }
}

ReviewService::~ReviewService() { Detach(); }

void ReviewService::Attach(engine::World& world) {
    Detach();
    world_ = &world;
    AttachToWorld(world);
    world.AddSystem(engine::FrameStage::Platform, this);
}

void ReviewService::Detach() {
    if (world_) world_->RemoveSystem(this);
    world_ = nullptr;
    sheet_.Forget();
    answers_.clear();
    DetachFromWorld();
}

void ReviewService::RunFrame(engine::World&) {
    std::vector<Answer> due;
    // The swap empties answers_ before any callback runs: a callback that makes a new request adds
    // to the next turn's queue and does not disturb this loop.
    due.swap(answers_);
    for (Answer& answer : due) answer.run();
}

void ReviewService::RequestReviewFlow(RequestDone done) {
    ++requests_;
    const bool fail = failure_ == Failure::Request;
    const int token = nextToken_++;
    answers_.push_back({[done = std::move(done), fail, token] {
        if (fail) done(std::nullopt, ReviewErrorCode::ErrorRequestingFlow);
        else done(ReviewInfo{token}, ReviewErrorCode::NoError);
    }});
}

void ReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ++launches_;
    // A used or never-issued information, a sheet already up or no world to draw in: the launch fails.
    const bool fail = failure_ == Failure::Launch || info.token <= lastLaunchedToken_ || info.token >= nextToken_ ||
                      sheet_.open() || !world_;
    if (fail) {
        answers_.push_back({[done = std::move(done)] { done(ReviewErrorCode::ErrorLaunchingFlow); }});
        return;
    }
    lastLaunchedToken_ = info.token;
    answers_.push_back({[this, done = std::move(done)]() mutable {
        // An earlier answer of the same turn may have called Detach, which clears answers_ but not
        // the batch already swapped out.
        if (!world_) return done(ReviewErrorCode::ErrorLaunchingFlow);
        sheet_.Open(*world_, [this, done = std::move(done)](int stars) {
            lastStars_ = stars;
            ++(stars > 0 ? submitted_ : dismissed_);
            engine::Log::Trace(stars > 0 ? "review: submitted with " + std::to_string(stars) + " stars"
                                         : std::string("review: sheet dismissed"));
            // The store never says whether a review was left: the launch just ends.
            answers_.push_back({[done] { done(ReviewErrorCode::NoError); }});
        });
    }});
}

bool ReviewService::OpenStorePage(const std::string& url) {
    if (!world_ || !world_->hasPlatform()) {
        engine::Log::Error("review: no platform to open the store page with");
        return false;
    }
    const bool opened = world_->platform().OpenUrl(url);
    if (opened) storePages_.push_back(url);
    return opened;
}

nlohmann::json ReviewService::Dump() const {
    // Indexed by the enum's value, so the order has to follow Failure: None, Request, Launch.
    const char* failures[] = {"none", "request", "launch"};
    return {{"sheetOpen", sheet_.open()},
            {"sheetStars", sheet_.stars()},
            {"fail", failures[static_cast<int>(failure_)]},
            {"requests", requests_},
            {"launches", launches_},
            {"submitted", submitted_},
            {"dismissed", dismissed_},
            {"lastStars", lastStars_},
            {"storePages", storePages_}};
}

}  // namespace sdk
