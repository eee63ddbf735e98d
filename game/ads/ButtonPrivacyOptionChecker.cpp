// Without a consent controller in the run (a run started straight in the game scene) the button stays hidden.
#include "game/ads/ButtonPrivacyOptionChecker.h"

#include "engine/core/Node.h"
#include "game/ads/ButtonPrivacyOption.h"
#include "game/ads/GoogleMobileAdsConsentController.h"

namespace game {

void ButtonPrivacyOptionChecker::Awake() { UpdateStatus(); }

void ButtonPrivacyOptionChecker::OnEnable() {
    subscription_ = GoogleMobileAdsConsentController::OnChangePrivacyButtonStatus().Subscribe([this] { UpdateStatus(); });
    UpdateStatus();
}

void ButtonPrivacyOptionChecker::OnDisable() {
    GoogleMobileAdsConsentController::OnChangePrivacyButtonStatus().Unsubscribe(subscription_);
    subscription_ = 0;
}

void ButtonPrivacyOptionChecker::UpdateStatus() {
    const GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Instance();
    const bool on = consent && consent->PrivacyButtonStatus();
    if (ButtonPrivacyOption* button = _buttonPrivacyOption.get()) button->node()->SetActive(on);
    if (on && _onButtonStatusOn) _onButtonStatusOn();
    if (!on && _onButtonStatusOff) _onButtonStatusOff();
}

}  // namespace game
