// Events are posted to the next frame's turn and dropped when their object has been destroyed in between
// (each object keeps a shared "alive" flag the posted calls check).
#include "sdk/admob/AdmobSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/adnetwork/TestAdViews.h"

namespace sdk {
namespace {

// Turns the game's ad calls into requests, records and views of the simulated ad network. A load
// passes Admits, then RequestLoad, and a house ad in the answer becomes a full-screen ad object, a
// placed banner or a native ad. Full-screen ads and banners are drawn by the network's views, and
// taps come back through handlers that record them before telling the game. Revenue is read from
// the network's settings for the format and recorded as paid together with the display. Initialize
// has to be called before loading, but its answer need not have arrived.
constexpr const char* kCurrency = "USD";

}  // namespace

AdmobSdk::AdmobSdk(AdNetwork& network) : network_(network) {}

// Banner views share this flag and test it before reaching the network through their reference to
// this object, so they may be destroyed after it.
AdmobSdk::~AdmobSdk() { *lifetime_ = false; }

void AdmobSdk::Initialize(std::function<void(std::optional<std::vector<AdapterStatus>>)> onComplete) {
    // Set at the call, not at the answer: loads are admitted while the start is pending, and also
    // after it has failed.
    initializeCalled_ = true;
    network_.Record("admob", "sdk", "initialize");
    network_.Post(
        [this, onComplete = std::move(onComplete)] {
            // Reachability is judged when the posted call runs, so a connection gained or lost
            // since Initialize was called decides the outcome.
            if (!network_.reachable()) {
                network_.Record("admob", "sdk", "initialize-failed", "no network");
                if (onComplete) onComplete(std::nullopt);
                return;
            }
            network_.Record("admob", "sdk", "initialized");
            if (onComplete) onComplete(std::vector<AdapterStatus>{{"GADMobileAds", "Ready"}, {"HouseAds", "Ready"}});
        },
        kInitSeconds);
}

void AdmobSdk::OpenAdInspector(std::function<void(const std::string& error)> onClosed) {
    network_.Post([onClosed = std::move(onClosed)] {
        if (onClosed) onClosed("the ad inspector is not available on the desktop");
    });
}

// True lets the caller go on. On false the refusal is already recorded and posted, so the caller
// just returns and must not answer a second time. Posting it means the game never hears the
// refusal from inside its own load call.
bool AdmobSdk::Admits(AdFormat format, const std::function<void(const std::string&)>& refuse) {
    if (initializeCalled_) return true;
    network_.Record(format, "refused", "not initialised");
    network_.Post([refuse] {
        if (refuse) refuse("Mobile Ads is not initialised");
    });
    return false;
}

void AdmobSdk::LoadFullScreen(AdFormat format, const std::string& unit, FullScreenAnswer answer) {
    if (!Admits(format, [answer](const std::string& e) { answer(nullptr, e); })) return;
    network_.RequestLoad(format, unit, [this, format, unit, answer](std::optional<HouseAd> ad, const std::string& error) {
        if (!ad) {
            answer(nullptr, error);
            return;
        }
        // The ad has to be owned by a shared_ptr, because Show relies on shared_from_this and
        // weak_from_this. Success is a non-null ad with an empty error, failure a null ad with the
        // reason.
        answer(std::make_shared<AdmobFullScreenAd>(*this, format, unit, *ad), "");
    });
}

void AdmobSdk::LoadInterstitial(const std::string& unit, const AdRequest&, FullScreenAnswer answer) {
    LoadFullScreen(AdFormat::AdmobInterstitial, unit, std::move(answer));
}

void AdmobSdk::LoadRewarded(const std::string& unit, const AdRequest&, FullScreenAnswer answer) {
    LoadFullScreen(AdFormat::AdmobRewarded, unit, std::move(answer));
}

void AdmobSdk::LoadAppOpen(const std::string& unit, const AdRequest&, FullScreenAnswer answer) {
    LoadFullScreen(AdFormat::AppOpen, unit, std::move(answer));
}

// ---- full-screen ads

AdmobFullScreenAd::AdmobFullScreenAd(AdmobSdk& sdk, AdFormat format, std::string unit, HouseAd ad)
    : sdk_(sdk), format_(format), unit_(std::move(unit)), ad_(std::move(ad)) {}

// Speaks for this ad alone: Show can still refuse while another full-screen ad is open or when the
// settings make the display fail.
bool AdmobFullScreenAd::CanShowAd() const { return !shown_ && !destroyed_; }

std::string AdmobFullScreenAd::ResponseInfo() const { return "HouseAds " + ad_.name + " (" + unit_ + ")"; }

// A destroyed or shown ad lets its picture go: the screen that shows it keeps it while it is drawn.
void AdmobFullScreenAd::Destroy() {
    // Only blocks a later Show. A screen already open is not closed here and goes on reporting
    // through its handlers.
    destroyed_ = true;
    ad_.pictureHold.reset();
}

void AdmobFullScreenAd::Show(std::function<void(int amount, const std::string& type)> onReward) {
    AdNetwork& network = sdk_.network();
    network.Record(format_, "show");
    // Once shown, the ad reports to its end even when the game destroyed it meanwhile: the player still has
    // to close what is on screen.
    auto post = [&network, keep = weak_from_this()](std::function<void()> call) {
        // The weak reference does not prolong the ad's life: a call still queued when the last
        // owner lets go is dropped, which is what makes the bare this in the posted calls valid.
        network.Post([keep, call = std::move(call)] {
            if (!keep.expired()) call();
        });
    };
    // One full-screen ad at a time: an app-open ad never covers another ad, and no ad covers an app-open one.
    std::string failure;
    if (!CanShowAd()) failure = "the ad was already shown";
    else if (network.views().fullScreenOpen()) failure = "another full-screen ad is showing";
    else if (network.settings(format_).failDisplay) failure = "the ad could not be shown";
    if (!failure.empty()) {
        // A refusal because another ad is up leaves this one for later; a failed display uses it up.
        if (!destroyed_ && failure != "another full-screen ad is showing") shown_ = true;
        network.Record(format_, "display-failed", failure);
        post([this, failure] {
            if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(failure);
        });
        return;
    }
    // Set before the screen opens, so a second Show of the same ad is refused from here on.
    shown_ = true;
    // The handlers keep the ad alive while it is on screen, even when the game lets go of it meanwhile.
    std::shared_ptr<AdmobFullScreenAd> self = shared_from_this();
    TestAdViews::FullScreenHandlers handlers;
    handlers.clicked = [this, self, &network, post] {
        network.Record(format_, "click");
        post([this] {
            if (OnAdClicked) OnAdClicked();
        });
    };
    // The reward is fixed at 1 of type "coins". The callback is captured by value, as it belongs
    // to this one Show and not to the ad's members.
    handlers.rewarded = [this, self, &network, post, onReward] {
        network.Record(format_, "reward", "1 coins");
        post([onReward] {
            if (onReward) onReward(1, "coins");
        });
    };
    handlers.closed = [this, self, &network, post] {
        network.Record(format_, "closed");
        post([this] {
            if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
        });
    };
    network.views().ShowFullScreen(format_, ad_, std::move(handlers));
    ad_.pictureHold.reset();
    network.Record(format_, "displayed", ad_.name);
    const double revenue = network.settings(format_).revenue;
    network.Record(format_, "paid", std::to_string(revenue));
    // Opened, impression and paid arrive in one posted call and in this order. The revenue is
    // captured, so the game gets the same figure that was recorded.
    post([this, revenue] {
        if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
        if (OnAdImpressionRecorded) OnAdImpressionRecorded();
        if (OnAdPaid) OnAdPaid(revenue, kCurrency);
    });
}

// ---- banner view

AdmobBannerView::AdmobBannerView(AdmobSdk& sdk, std::string unit)
    : sdk_(sdk), sdkAlive_(sdk.lifetime()), unit_(std::move(unit)) {}

AdmobBannerView::~AdmobBannerView() { Destroy(); }

void AdmobBannerView::LoadAd(const AdRequest& request) {
    auto extra = request.extras.find("collapsible");
    // Only the exact value "bottom" asks for the collapsible form; a missing key or another value
    // such as "top" gives the plain banner.
    collapsible_ = extra != request.extras.end() && extra->second == "bottom";
    std::shared_ptr<bool> alive = alive_;
    // Requests, revenue and records use this format for the plain banner too; only the placed view
    // below tells the two apart.
    const AdFormat format = AdFormat::Collapsible;
    if (!sdk_.Admits(format, [this, alive](const std::string& e) {
            if (*alive && OnBannerAdLoadFailed) OnBannerAdLoadFailed(e);
        }))
        return;
    sdk_.network().RequestLoad(format, unit_, [this, alive](std::optional<HouseAd> ad, const std::string& error) {
        if (!*alive) return;
        // A failed reload returns before anything is replaced, so a banner loaded earlier stays as
        // it was.
        if (!ad) {
            if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(error);
            return;
        }
        loaded_ = true;
        ad_ = *ad;
        TestAdViews& views = sdk_.network().views();
        if (viewId_) views.Destroy(viewId_);
        // The adaptive banner spans the screen's width; its collapsible form opens large above it.
        const float widthDp = views.unitsPerPixel() > 0.0f ? 1080.0f / views.unitsPerPixel() / views.pixelsPerDp() : 360.0f;
        // The width starts from 1080 units: at 1.5 units per pixel and 2 pixels per dp that is 720
        // pixels, or 360 dp. The same 360 serves when the scale is not positive.
        viewId_ = views.CreatePlaced(collapsible_ ? AdFormat::Collapsible : AdFormat::Banner, {widthDp, 50.0f});
        views.SetContent(viewId_, ad_);
        views.SetOnClick(viewId_, [this, alive] {
            if (!*alive) return;
            sdk_.network().Record(AdFormat::Collapsible, "click");
            if (OnAdClicked) OnAdClicked();
        });
        if (OnBannerAdLoaded) OnBannerAdLoaded();
        // Applies a Show that came before the banner was loaded.
        Present();
    });
}

// Brings the view in line with loaded_ and wanted_, and records only changes. Once loaded, Show,
// Show, Hide, Show gives two displays and two payments: the repeated Show changes nothing, while
// showing again after Hide counts anew.
void AdmobBannerView::Present() {
    if (!viewId_) return;
    TestAdViews& views = sdk_.network().views();
    const bool show = loaded_ && wanted_;
    const bool was = views.visible(viewId_);
    views.SetVisible(viewId_, show);
    if (show && !was) {
        AdNetwork& network = sdk_.network();
        const double revenue = network.settings(AdFormat::Collapsible).revenue;
        network.Record(AdFormat::Collapsible, "displayed", ad_.name);
        network.Record(AdFormat::Collapsible, "paid", std::to_string(revenue));
        std::shared_ptr<bool> alive = alive_;
        network.Post([this, alive, revenue] {
            if (!*alive) return;
            if (OnAdImpressionRecorded) OnAdImpressionRecorded();
            if (OnAdPaid) OnAdPaid(revenue, kCurrency);
        });
    } else if (!show && was) {
        sdk_.network().Record(AdFormat::Collapsible, "hidden");
    }
}

void AdmobBannerView::Show() {
    wanted_ = true;
    Present();
}

void AdmobBannerView::Hide() {
    wanted_ = false;
    Present();
}

void AdmobBannerView::Destroy() {
    *alive_ = false;
    // Callbacks under way hold the old flag, now false, and drop out. The fresh flag lets the same
    // object load again, and since wanted_ is kept, that banner appears without another Show.
    alive_ = std::make_shared<bool>(true);
    if (viewId_ && *sdkAlive_) sdk_.network().views().Destroy(viewId_);
    viewId_ = 0;
    loaded_ = false;
}

// The order matters: the network is reached only once a view exists and the service is known to be
// alive.
bool AdmobBannerView::visible() const { return viewId_ && *sdkAlive_ && sdk_.network().views().visible(viewId_); }

std::string AdmobBannerView::ResponseInfo() const { return "HouseAds " + ad_.name + " (" + unit_ + ")"; }

// ---- native ads

void NativeAd::RegisterViews(const std::vector<engine::Node*>& views) {
    // Only the loader sets this pointer, so an ad built elsewhere records nothing and hooks no
    // buttons.
    if (!sdk_) return;
    AdNetwork& network = sdk_->network();
    // One display and one payment per ad, however often a list slot registers its views again.
    if (!impressionRecorded_) {
        impressionRecorded_ = true;
        const double revenue = network.settings(AdFormat::Native).revenue;
        network.Record(AdFormat::Native, "displayed", headline);
        network.Record(AdFormat::Native, "paid", std::to_string(revenue));
    }
    for (engine::Node* view : views) {
        if (!view) continue;
        if (auto* button = view->GetComponent<engine::Button>())
            button->onClick.Subscribe([this, &network] {
                network.Record(AdFormat::Native, "click", headline);
                if (onClicked) onClicked();
            });
    }
}

AdmobAdLoader::AdmobAdLoader(AdmobSdk& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}

void AdmobAdLoader::LoadAd(const AdRequest&) {
    std::shared_ptr<bool> alive = alive_;
    if (!sdk_.Admits(AdFormat::Native, [this, alive](const std::string& e) {
            if (*alive && OnAdFailedToLoad) OnAdFailedToLoad(e);
        }))
        return;
    sdk_.network().RequestLoad(AdFormat::Native, unit_, [this, alive](std::optional<HouseAd> ad, const std::string& error) {
        if (!*alive) return;
        if (!ad) {
            if (OnAdFailedToLoad) OnAdFailedToLoad(error);
            return;
        }
        auto native = std::make_shared<NativeAd>();
        native->headline = ad->name;
        native->callToAction = "Play";
        native->advertiser = "Mosaic 3D";
        native->icon = ad->picture;
        native->sdk_ = &sdk_;
        // A tap goes from the button to the ad's onClicked and from there to the loader's
        // callback. After the loader is destroyed the click is still recorded, but the game is not
        // called.
        native->onClicked = [this, alive] {
            if (*alive && OnNativeAdClicked) OnNativeAdClicked();
        };
        if (OnNativeAdLoaded) OnNativeAdLoaded(native);
    });
}

}  // namespace sdk
