// The start of the ad services, in the start-up scene. It holds the game still (time scale 0) until consent
// is settled, at most 30 s of real time, gathers consent, and then starts both ad services once: the
// mediation service through the facade, then AdMob, whose answer starts the AdMob side.
// Consent settled means: found given in an earlier run, gathered from the player, or its gathering failed.
// A consent service that never answers leaves every ad service unstarted for the run.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}
namespace sdk {
class AdmobSdk;
}

namespace game {

class GoogleMobileAdsConsentController;

class GoogleMobileAdsController : public engine::Component {
  public:
    static constexpr double kSafetyResumeSeconds = 30.0;

    static GoogleMobileAdsController* Instance();
    // The devices on which AdMob serves test ads (a setting of the build).
    static const std::vector<std::string>& TestDeviceIds();

    engine::Ref<GoogleMobileAdsConsentController> _consentController;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeGoogleMobileAds();
    void OpenPrivacyOptions();
    void OpenAdInspector();

    bool isDidResumeGame() const { return _isDidResumeGame; }
    // Absent: AdMob's start not asked for; false: asked, not answered; true: started (this world only).
    static std::optional<bool> isInitialized(const engine::World& world);

  private:
    sdk::AdmobSdk* admob() const;  // null: no AdMob in this world
    void InitializeGoogleMobileAdsConsent();

    bool _isDidResumeGame = false;
};

}  // namespace game
