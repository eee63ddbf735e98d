// The second ad network as the game calls it: initialise (answering each adapter's state), full-screen ads
// (interstitial, rewarded, app-open) as objects that load, can be shown once and are destroyed, the banner
// view with its collapsible form, and native ads for list slots. Every answer and event reaches the game on
// the main thread. Nothing is requested before Initialize has been called: a load asked for earlier is
// refused at once, without a request to the network.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/adnetwork/AdFormat.h"
#include "sdk/adnetwork/HouseAd.h"

namespace engine {
class Node;
}

namespace sdk {

class AdNetwork;
class AdmobSdk;

struct AdRequest {
    std::map<std::string, std::string> extras;  // "collapsible" = "bottom" asks for the collapsible banner
};

struct AdapterStatus {
    std::string name;
    std::string state;  // "Ready" or "NotReady"
};

class AdmobFullScreenAd : public std::enable_shared_from_this<AdmobFullScreenAd> {
public:
    AdmobFullScreenAd(AdmobSdk& sdk, AdFormat format, std::string unit, HouseAd ad);

    bool CanShowAd() const;  // loaded, not shown yet, not destroyed
    // Shows the ad; a rewarded video calls `onReward(amount, type)` when it ran to its end.
    void Show(std::function<void(int amount, const std::string& type)> onReward = {});
    void Destroy();
    std::string ResponseInfo() const;
    AdFormat format() const { return format_; }

    std::function<void(double value, const std::string& currency)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const std::string& error)> OnAdFullScreenContentFailed;

private:
    AdmobSdk& sdk_;
    AdFormat format_;
    std::string unit_;
    HouseAd ad_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class AdmobBannerView {
public:
    AdmobBannerView(AdmobSdk& sdk, std::string unit);  // full screen width, anchored at the bottom
    ~AdmobBannerView();
    AdmobBannerView(const AdmobBannerView&) = delete;
    AdmobBannerView& operator=(const AdmobBannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool visible() const;
    std::string ResponseInfo() const;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const std::string& error)> OnBannerAdLoadFailed;
    std::function<void(double value, const std::string& currency)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

private:
    void Present();

    AdmobSdk& sdk_;
    std::shared_ptr<const bool> sdkAlive_;
    std::string unit_;
    int viewId_ = 0;
    bool loaded_ = false;
    bool wanted_ = false;
    bool collapsible_ = false;
    HouseAd ad_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class NativeAd {
public:
    std::string headline;
    std::string callToAction;
    std::string advertiser;
    std::string icon;           // sprite resource path
    std::string adChoicesLogo;  // sprite resource path; empty: the slot draws its own tag

    // The views that show the ad: taps on any of them that carry a button are ad clicks.
    void RegisterViews(const std::vector<engine::Node*>& views);
    std::function<void()> onClicked;  // set by the loader

private:
    friend class AdmobAdLoader;
    AdmobSdk* sdk_ = nullptr;
    bool impressionRecorded_ = false;
};

class AdmobAdLoader {
public:
    AdmobAdLoader(AdmobSdk& sdk, std::string unit);
    void LoadAd(const AdRequest& request);

    std::function<void(std::shared_ptr<NativeAd> ad)> OnNativeAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnNativeAdClicked;

private:
    AdmobSdk& sdk_;
    std::string unit_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~AdmobAdLoader() { *alive_ = false; }
};

class AdmobSdk {
public:
    using FullScreenAnswer = std::function<void(std::shared_ptr<AdmobFullScreenAd> ad, const std::string& error)>;
    static constexpr double kInitSeconds = 0.3;

    explicit AdmobSdk(AdNetwork& network);

    // Answers with each adapter's state, or with no status when the start failed (no network).
    void Initialize(std::function<void(std::optional<std::vector<AdapterStatus>>)> onComplete);
    bool initializeCalled() const { return initializeCalled_; }
    void SetRequestConfiguration(std::vector<std::string> testDeviceIds) { testDeviceIds_ = std::move(testDeviceIds); }
    void SetRaiseAdEventsOnMainThread(bool on) { mainThreadEvents_ = on; }
    void SetiOSAppPauseOnBackground(bool on) { pauseOnBackground_ = on; }
    void OpenAdInspector(std::function<void(const std::string& error)> onClosed);

    void LoadInterstitial(const std::string& unit, const AdRequest& request, FullScreenAnswer answer);
    void LoadRewarded(const std::string& unit, const AdRequest& request, FullScreenAnswer answer);
    void LoadAppOpen(const std::string& unit, const AdRequest& request, FullScreenAnswer answer);

    AdNetwork& network() { return network_; }
    // False once this service is gone: objects the game still holds then let go without calling it.
    std::shared_ptr<const bool> lifetime() const { return lifetime_; }
    ~AdmobSdk();
    // The refusal of a load asked for before Initialize: false and the answer posted.
    bool Admits(AdFormat format, const std::function<void(const std::string&)>& refuse);

private:
    void LoadFullScreen(AdFormat format, const std::string& unit, FullScreenAnswer answer);

    AdNetwork& network_;
    bool initializeCalled_ = false;
    std::vector<std::string> testDeviceIds_;
    bool mainThreadEvents_ = false;
    bool pauseOnBackground_ = false;
    std::shared_ptr<bool> lifetime_ = std::make_shared<bool>(true);
};

}  // namespace sdk
