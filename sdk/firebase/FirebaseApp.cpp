// The answer is decided when it is delivered, not when asked: a network lost meanwhile makes it unavailable.
#include "sdk/firebase/FirebaseApp.h"

#include "engine/platform/Platform.h"
#include "sdk/common/MainThreadQueue.h"

namespace sdk {

// Answers a start-up dependency check through the main-thread queue and gives each status a
// printable name. A check counts itself as asked and posts a callback with the set delay; that
// callback counts the answer, picks the status and hands it over.
std::string_view NameOf(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

FirebaseApp::FirebaseApp(MainThreadQueue& mainThread, const engine::Platform* platform)
    : mainThread_(mainThread), platform_(platform) {}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    ++checksAsked_;
    // A silent check still counts as asked, so checksAsked() stays ahead of checksAnswered().
    if (readiness_ == Readiness::Silent) return;
    // Readiness is fixed here, so a later SetReadiness does not alter a check already queued.
    const Readiness asked = readiness_;
    mainThread_.Post(
        [this, asked, answer = std::move(answer)] {
            ++checksAnswered_;
            DependencyStatus status = DependencyStatus::UnavailableOther;
            // A null platform_ counts as having network and answers Available.
            if (asked == Readiness::Ready)
                status = platform_ && !platform_->IsNetworkReachable() ? DependencyStatus::UnavailableMissing
                                                                       : DependencyStatus::Available;
            answer(status);
        },
        answerDelay_);
}

}  // namespace sdk
