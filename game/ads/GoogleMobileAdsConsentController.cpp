// The request is not tagged as under the age of consent and uses the device's own region.
#include "game/ads/GoogleMobileAdsConsentController.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/ads/GoogleMobileAdsController.h"
#include "game/ads/AdServicesOf.h"
#include "sdk/admob/ConsentInformation.h"

namespace game {
namespace {

// Runs the consent sequence and publishes whether a privacy-options button is needed.
// GatherConsent() first updates the service's knowledge, then finishes at once if ads may be
// requested, and otherwise loads the form. Each answer recomputes the button status before the
// caller's completion runs, so the completion sees the current value. A completion receives an
// error text, or nullopt on success.
engine::Ref<GoogleMobileAdsConsentController> gConsent;

}  // namespace

GoogleMobileAdsConsentController* GoogleMobileAdsConsentController::Instance() { return gConsent.get(); }

engine::Event& GoogleMobileAdsConsentController::OnChangePrivacyButtonStatus() {
    static engine::Event event;
    return event;
}

void GoogleMobileAdsConsentController::Awake() { gConsent = engine::Ref<GoogleMobileAdsConsentController>(this); }

void GoogleMobileAdsConsentController::OnDestroy() {
    // Only the registered instance clears the pointer. If a newer one has already registered
    // itself in Awake(), destroying the older one leaves it in place.
    if (gConsent.get() == this) gConsent = engine::Ref<GoogleMobileAdsConsentController>();
}

void GoogleMobileAdsConsentController::Start() {
    privacyButtonStatus_ = false;
    // Tells subscribers to start from the hidden state; the real answer follows with the first
    // consent update.
    OnChangePrivacyButtonStatus().Invoke();
}

bool GoogleMobileAdsConsentController::CanRequestAds() const { return consent() && consent()->CanRequestAds(); }

void GoogleMobileAdsConsentController::UpdatePrivacyButton() {
    privacyButtonStatus_ =
        consent() && consent()->privacyOptionsRequirementStatus() == sdk::PrivacyOptionsRequirementStatus::Required;
    // Raised on every recomputation, even when the value is unchanged, so subscribers must cope
    // with repeated calls.
    OnChangePrivacyButtonStatus().Invoke();
}

void GoogleMobileAdsConsentController::GatherConsent(Completion onComplete) {
    engine::Log::Trace("Gathering consent.");
    if (!consent()) {
        if (onComplete) onComplete(std::string("no consent service"));
        return;
    }
    sdk::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.debug = sdk::ConsentDebugSettings{false, GoogleMobileAdsController::TestDeviceIds()};
    // The service may answer after this component has been destroyed, so the callbacks hold a Ref
    // and test it before touching any member.
    engine::Ref<GoogleMobileAdsConsentController> self(this);
    consent()->Update(request, [self, onComplete](const std::optional<std::string>& updateError) {
        GoogleMobileAdsConsentController* controller = self.get();
        if (!controller) return;
        controller->UpdatePrivacyButton();
        if (updateError) {
            // A failed update ends the sequence here: no form is loaded, although the button
            // status has already been refreshed.
            if (onComplete) onComplete(updateError);
            return;
        }
        if (controller->consent()->CanRequestAds()) {
            if (onComplete) onComplete(std::nullopt);
            return;
        }
        controller->consent()->LoadAndShowConsentFormIfRequired([self, onComplete](const std::optional<std::string>& showError) {
            if (GoogleMobileAdsConsentController* c = self.get()) c->UpdatePrivacyButton();
            // Called even if the controller has gone by now, unlike in the update step above,
            // which then returns without completing.
            if (onComplete) onComplete(showError);
        });
    });
}

void GoogleMobileAdsConsentController::ShowPrivacyOptionsForm(Completion onComplete) {
    engine::Log::Trace("Showing privacy options form.");
    if (!consent()) {
        if (onComplete) onComplete(std::string("no consent service"));
        return;
    }
    engine::Ref<GoogleMobileAdsConsentController> self(this);
    consent()->ShowPrivacyOptionsForm([self, onComplete](const std::optional<std::string>& showError) {
        if (GoogleMobileAdsConsentController* c = self.get()) c->UpdatePrivacyButton();
        if (onComplete) onComplete(showError);
    });
}

void GoogleMobileAdsConsentController::ResetConsentInformation() {
    if (consent()) consent()->Reset();
    // Recomputed at once, so a button shown under the old consent state does not linger after the
    // reset.
    UpdatePrivacyButton();
}

sdk::ConsentInformation* GoogleMobileAdsConsentController::consent() const { return ConsentOf(world()); }

}  // namespace game
