// Gathers the player's consent through the consent service: updates what the service knows, shows the consent
// form where one is required, and shows the privacy-options form on request. `PrivacyButtonStatus` says
// whether the service wants a privacy-options entry point; it is recomputed after every update and form.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace sdk {
class ConsentInformation;
}

namespace game {

class GoogleMobileAdsConsentController : public engine::Component {
  public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    static GoogleMobileAdsConsentController* Instance();
    static engine::Event& OnChangePrivacyButtonStatus();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    sdk::ConsentInformation* consent() const;  // null: no consent service (every step fails at once)
    bool PrivacyButtonStatus() const { return privacyButtonStatus_; }
    bool CanRequestAds() const;

    void GatherConsent(Completion onComplete);
    void ShowPrivacyOptionsForm(Completion onComplete);
    void ResetConsentInformation();

  private:
    void UpdatePrivacyButton();

    bool privacyButtonStatus_ = false;
};

}  // namespace game
