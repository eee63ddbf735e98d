// Puts the ads on the objects that carry them: the facade, the AdMob side, the app-open ad and the ads break
// on the services object that lives for the whole run, and the consent step on the start-up scene.
#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class AdsBuilder {
  public:
    // AdsManager, with the fake interstitial's panel under `services`.
    static void AddFacade(engine::Node& services);
    // AdmobManager, with its collapsible banner under `services`.
    static void AddAdmob(engine::Node& services);
    static void AddAppOpen(engine::Node& services);
    // GoogleMobileAdsController with its GoogleMobileAdsConsentController, on a root of `scene` that then
    // lives for the run (the settings popup reopens the privacy options from the game scene).
    static void BuildConsent(engine::Scene& scene);
};

}  // namespace game
