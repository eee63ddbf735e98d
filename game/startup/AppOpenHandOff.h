// The one app-open request of a start-up: whichever of its triggers comes first (an interstitial closing, the
// 0.75 s grace after the interstitial request, the age gate closing by itself) asks, the others find it done.
// It outlives the start-up scene, because an interstitial may close after the game scene has come in.
#pragma once
#include <memory>

namespace game {

class AppOpenHandOff {
  public:
    // Asks the AdMob app-open manager to show its ad, the first time only; later calls do nothing.
    void Request();
    bool requested() const { return requested_; }

  private:
    bool requested_ = false;
};

}  // namespace game
