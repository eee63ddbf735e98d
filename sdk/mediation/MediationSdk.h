// The mediation service as the game calls it: initialise, interstitials and rewarded videos (load, ready,
// show and their events), the banner and the medium rectangle (create, move, show, hide), the screen density
// and the paid-impression report. Ads come from the simulated network and every event reaches the game on the
// main thread, on a frame after the call that caused it.
#pragma once
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "sdk/adnetwork/AdFormat.h"
#include "sdk/adnetwork/AdViewPosition.h"
#include "sdk/adnetwork/HouseAd.h"
#include "sdk/adnetwork/TestAdViews.h"

namespace sdk {

class AdNetwork;

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;  // the network that served the ad
    std::string placement;
    double revenue = 0.0;     // USD
};

class MediationSdk {
public:
    using AdEvent = std::function<void(const std::string& unit, const AdInfo& info)>;
    using ErrorEvent = std::function<void(const std::string& unit, const std::string& error)>;

    struct FullScreenListener {
        AdEvent loaded;
        ErrorEvent loadFailed;
        AdEvent displayed;
        std::function<void(const std::string& unit, const std::string& error, const AdInfo& info)> displayFailed;
        AdEvent clicked;
        AdEvent hidden;
        AdEvent rewardReceived;  // rewarded videos only
    };
    struct ViewListener {
        AdEvent loaded;
        ErrorEvent loadFailed;
        AdEvent clicked;
    };

    static constexpr double kInitSeconds = 0.3;
    static constexpr double kViewRetrySeconds = 10.0;  // a placed view that got no ad asks again

    explicit MediationSdk(AdNetwork& network);

    void SetSdkKey(const std::string& key) { sdkKey_ = key; }
    void SetUserId(const std::string& id) { userId_ = id; }
    // Answers OnSdkInitializedEvent when the network is reachable; without network it never answers.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    engine::Event OnSdkInitializedEvent;
    std::function<void(const std::string& format, const AdInfo& info)> onAdRevenuePaid;

    void SetInterstitialListener(FullScreenListener listener) { interstitial_.listener = std::move(listener); }
    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit, const std::string& placement = "");

    void SetRewardedListener(FullScreenListener listener) { rewarded_.listener = std::move(listener); }
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "");

    void SetBannerListener(ViewListener listener) { banner_.listener = std::move(listener); }
    void CreateBanner(const std::string& unit, AdViewPosition position);
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
    void SetBannerBackgroundColor(const std::string& unit, glm::vec4 color);
    void SetBannerWidth(const std::string& unit, float widthDp);
    void UpdateBannerPosition(const std::string& unit, AdViewPosition position);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);

    void SetMRecListener(ViewListener listener) { mrec_.listener = std::move(listener); }
    void CreateMRec(const std::string& unit, AdViewPosition position);
    void UpdateMRecPosition(const std::string& unit, AdViewPosition position);
    void UpdateMRecPosition(const std::string& unit, glm::vec2 topLeftDp);
    void ShowMRec(const std::string& unit);
    void HideMRec(const std::string& unit);

    float GetScreenDensity() const;  // screen pixels per density-independent unit
    bool bannerVisible() const;
    bool mrecVisible() const;
    const std::map<std::string, std::string>& bannerExtras() const { return bannerExtras_; }

private:
    struct FullScreenSlot {
        AdFormat format;
        FullScreenListener listener;
        std::map<std::string, HouseAd> ready;  // by unit
        std::map<std::string, bool> loading;
    };
    struct ViewSlot {
        AdFormat format;
        ViewListener listener;
        std::string unit;
        bool created = false;
        bool loaded = false;
        bool wanted = false;  // shown by the game; drawn once an ad has loaded
        int viewId = 0;
        HouseAd ad;
    };

    void Load(FullScreenSlot& slot, const std::string& unit);
    void Show(FullScreenSlot& slot, const std::string& unit, const std::string& placement);
    void Create(ViewSlot& slot, const std::string& unit, AdViewPosition position);
    void LoadView(ViewSlot& slot);
    void RefreshVisible(ViewSlot& slot);
    AdInfo InfoFor(AdFormat format, const std::string& unit, const std::string& placement) const;
    void Paid(AdFormat format, const AdInfo& info);

    AdNetwork& network_;
    std::string sdkKey_;
    std::string userId_;
    bool initialized_ = false;
    bool initPending_ = false;
    FullScreenSlot interstitial_{AdFormat::Interstitial, {}, {}, {}};
    FullScreenSlot rewarded_{AdFormat::Rewarded, {}, {}, {}};
    ViewSlot banner_{AdFormat::Banner};
    ViewSlot mrec_{AdFormat::Mrec};
    std::map<std::string, std::string> bannerExtras_;
};

}  // namespace sdk
