// The app-open ad: loaded from AdMob for the unit in `OPEN_AD_UNIT_ID`, showable for four hours after its
// load, shown when the facade's gating or the loading screen asks. Its close records when it closed (the
// facade paces the next one by it) and loads the next ad at once.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace sdk {
class AdmobFullScreenAd;
class AdmobSdk;
}  // namespace sdk

namespace game {

class AdmobAOAManager : public engine::Component {
  public:
    static AdmobAOAManager* I();

    static constexpr int64_t TIMEOUT = int64_t(4) * 60 * 60 * 1000;  // milliseconds a loaded ad stays showable

    void Awake() override;
    void OnDestroy() override;

    void LoadAd();  // replaces any earlier ad
    void ShowAd();  // shows the ad when one is loaded, showable and not expired
    int showRequests = 0;  // ShowAd calls so far (tests and the dump read it)
    bool hasAd() const { return static_cast<bool>(_appOpenAd); }
    int64_t expireTime() const { return _expireTime; }

  private:
    sdk::AdmobSdk* admob() const;  // null: no AdMob in this world (nothing loads)

    std::shared_ptr<sdk::AdmobFullScreenAd> _appOpenAd;
    int64_t _expireTime = 0;  // UTC milliseconds
};

}  // namespace game
