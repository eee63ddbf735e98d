// The ads facade. The mediation and AdMob services are not wired yet: no interstitial is ever shown, so every
// interstitial request runs its follow-up action at once, exactly once, as the facade's contract says for a
// request that shows nothing. The connection check is the real one.
#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class AdsManager : public engine::Component {
  public:
    static AdsManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Runs `actionDone` once the request is over: today at once. Counted for tests and the dump.
    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                          bool ignoreCapping = false);
    bool IsReadyToShowInterstitail(bool ignoreCapping = false) const;  // false: nothing to show yet
    bool CheckInternet() const;                                        // false only without any network

    // The interstitial gate of every player-initiated screen change: through the facade when there is one,
    // otherwise the change happens at once (there is no ad to wait for).
    static void InterstitialGate(std::function<void()> actionDone);

    // A rewarded video: `callBack` runs only when a video grants its reward. No video can be shown yet, so
    // nothing happens (traced), as for a video that is not loaded.
    void ShowRewarded(std::function<void()> callBack, const std::string& placement);
    // The medium rectangle in place of the banner while a popup is up (traced: no ad is drawn yet).
    void ShowMRec(const std::string& position);
    void HideMRec();
    void HideBanner();  // the mediation banner
    // Places the medium rectangle at a pixel position and shows it; no MREC ever loads yet, so nothing shows.
    void ShowMRec(glm::vec2 pixelPosition);
    glm::vec2 GetMRecScreenSize() const;  // the MREC's size in screen pixels

    bool IsMrecLoaded = false;  // read by the loading screen; set once the MREC has loaded
    bool IsMrecShow = false;    // an MREC is on screen
    glm::vec2 MRECPosition{0.0f};

    int interstitialRequests = 0;
    int rewardedRequests = 0;
    bool isBanner = false;     // the mediation banner is the one showing
    bool isMRecShown = false;  // what screens asked for last
};

}  // namespace game
