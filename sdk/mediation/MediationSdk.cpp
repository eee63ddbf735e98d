// A shown full-screen ad is used up: it is no longer ready, and the game loads the next one. A placed view
// loads when it is created and asks again every few seconds while it has no ad, as a mediation banner refreshes.
#include "sdk/mediation/MediationSdk.h"

#include "engine/core/Log.h"
#include "sdk/adnetwork/AdNetwork.h"

namespace sdk {
namespace {

// Plays an ad mediation service on top of one AdNetwork, from start-up through loading and showing
// to revenue. A full-screen slot keeps ready ads by unit: Load puts one in and Show takes it out.
// A view slot holds a single view, and RefreshVisible decides from its created, loaded and wanted
// flags whether it shows. InitializeSdk has to succeed first, since Load and Create ignore calls
// until then. Outcomes reach the game through the slot's listener, and Paid reports the revenue of
// each display.
std::string FormatCode(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        default: return "MREC";
    }
}

}  // namespace

MediationSdk::MediationSdk(AdNetwork& network) : network_(network) {}

// Does nothing while start-up is pending or done. The network is checked when the delayed step
// runs, and initPending_ falls on either outcome, so a failed start-up can be tried again.
void MediationSdk::InitializeSdk() {
    if (initialized_ || initPending_) return;
    initPending_ = true;
    network_.Record("mediation", "sdk", "initialize", userId_.empty() ? "" : "user " + userId_);
    network_.Post(
        [this] {
            initPending_ = false;
            if (!network_.reachable()) {
                network_.Record("mediation", "sdk", "initialize-failed", "no network");
                return;
            }
            initialized_ = true;
            network_.Record("mediation", "sdk", "initialized");
            OnSdkInitializedEvent.Invoke();
        },
        kInitSeconds);
}

// The revenue is read from the settings when the info is built, so the info Show captures keeps
// its amount until the callbacks run.
AdInfo MediationSdk::InfoFor(AdFormat format, const std::string& unit, const std::string& placement) const {
    return AdInfo{unit, FormatCode(format), "HouseAds", placement, network_.settings(format).revenue};
}

void MediationSdk::Paid(AdFormat format, const AdInfo& info) {
    network_.Record(format, "paid", std::to_string(info.revenue));
    if (onAdRevenuePaid) onAdRevenuePaid(FormatCode(format), info);
}

// ---- interstitial and rewarded

void MediationSdk::Load(FullScreenSlot& slot, const std::string& unit) {
    if (!initialized_) {
        engine::Log::Error("mediation: a load before the service initialised is ignored");
        return;
    }
    if (slot.loading[unit]) return;
    slot.loading[unit] = true;
    network_.RequestLoad(slot.format, unit, [this, &slot, unit](std::optional<HouseAd> ad, const std::string& error) {
        // Cleared before the listener runs, so its handler may ask for the next load of the same
        // unit at once.
        slot.loading[unit] = false;
        if (!ad) {
            if (slot.listener.loadFailed) slot.listener.loadFailed(unit, error);
            return;
        }
        // Stored before the listener is told, so a loaded handler finds the unit ready. Loading a
        // unit that is already ready replaces its ad.
        slot.ready[unit] = *ad;
        if (slot.listener.loaded) slot.listener.loaded(unit, InfoFor(slot.format, unit, ""));
    });
}

void MediationSdk::Show(FullScreenSlot& slot, const std::string& unit, const std::string& placement) {
    auto it = slot.ready.find(unit);
    const AdInfo info = InfoFor(slot.format, unit, placement);
    network_.Record(slot.format, "show", placement);
    // When another full-screen ad is open, the return comes before the erase, so the loaded ad
    // stays ready for a later Show.
    if (it == slot.ready.end() || network_.views().fullScreenOpen()) {
        network_.Post([this, &slot, unit, info] {
            network_.Record(slot.format, "display-failed", "not ready");
            if (slot.listener.displayFailed) slot.listener.displayFailed(unit, "not ready", info);
        });
        return;
    }
    // Copied out because erase invalidates the iterator. From here on the ad is spent, even when
    // failDisplay makes the show fail.
    HouseAd ad = it->second;
    slot.ready.erase(it);
    if (network_.settings(slot.format).failDisplay) {
        network_.Post([this, &slot, unit, info] {
            network_.Record(slot.format, "display-failed", "the ad could not be shown");
            if (slot.listener.displayFailed) slot.listener.displayFailed(unit, "the ad could not be shown", info);
        });
        return;
    }
    TestAdViews::FullScreenHandlers handlers;
    // The handlers hold unit and info by value because they can run after Show has returned. Each
    // records its event at once and posts the listener call.
    handlers.clicked = [this, &slot, unit, info] {
        network_.Record(slot.format, "click");
        network_.Post([&slot, unit, info] {
            if (slot.listener.clicked) slot.listener.clicked(unit, info);
        });
    };
    handlers.rewarded = [this, &slot, unit, info] {
        network_.Record(slot.format, "reward");
        network_.Post([&slot, unit, info] {
            if (slot.listener.rewardReceived) slot.listener.rewardReceived(unit, info);
        });
    };
    handlers.closed = [this, &slot, unit, info] {
        network_.Record(slot.format, "closed");
        network_.Post([&slot, unit, info] {
            if (slot.listener.hidden) slot.listener.hidden(unit, info);
        });
    };
    network_.views().ShowFullScreen(slot.format, ad, std::move(handlers));
    network_.Record(slot.format, "displayed", ad.name);
    // One posted step does both, so the listener hears of the display before its revenue is
    // reported.
    network_.Post([this, &slot, unit, info] {
        if (slot.listener.displayed) slot.listener.displayed(unit, info);
        Paid(slot.format, info);
    });
}

void MediationSdk::LoadInterstitial(const std::string& unit) { Load(interstitial_, unit); }
bool MediationSdk::IsInterstitialReady(const std::string& unit) const { return interstitial_.ready.count(unit) > 0; }
void MediationSdk::ShowInterstitial(const std::string& unit, const std::string& placement) {
    Show(interstitial_, unit, placement);
}

void MediationSdk::LoadRewardedAd(const std::string& unit) { Load(rewarded_, unit); }
bool MediationSdk::IsRewardedAdReady(const std::string& unit) const { return rewarded_.ready.count(unit) > 0; }
void MediationSdk::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    Show(rewarded_, unit, placement);
}

// ---- banner and MREC

void MediationSdk::Create(ViewSlot& slot, const std::string& unit, AdViewPosition position) {
    if (!initialized_) {
        engine::Log::Error("mediation: a view created before the service initialised is ignored");
        return;
    }
    // Creating again replaces the slot's view. wanted is not reset, so if ShowBanner came first
    // the new view appears once its ad has loaded.
    if (slot.created) network_.views().Destroy(slot.viewId);
    slot.unit = unit;
    slot.created = true;
    slot.loaded = false;
    const glm::vec2 size = slot.format == AdFormat::Mrec ? glm::vec2(300, 250) : glm::vec2(320, 50);
    slot.viewId = network_.views().CreatePlaced(slot.format, size);
    network_.views().PlaceNamed(slot.viewId, position);
    network_.views().SetOnClick(slot.viewId, [this, &slot] {
        network_.Record(slot.format, "click");
        const AdInfo info = InfoFor(slot.format, slot.unit, "");
        network_.Post([&slot, info] {
            if (slot.listener.clicked) slot.listener.clicked(slot.unit, info);
        });
    });
    LoadView(slot);
}

void MediationSdk::LoadView(ViewSlot& slot) {
    // The copy lets a late answer be matched to its view: asked for view 3 with the slot now at
    // view 4, it is dropped.
    const int viewId = slot.viewId;
    network_.RequestLoad(slot.format, slot.unit, [this, &slot, viewId](std::optional<HouseAd> ad, const std::string& error) {
        if (!slot.created || slot.viewId != viewId) return;
        if (!ad) {
            if (slot.listener.loadFailed) slot.listener.loadFailed(slot.unit, error);
            network_.Post([this, &slot, viewId] {
                // Checked again after the wait, so retries end once the view has an ad or has been
                // replaced.
                if (slot.created && slot.viewId == viewId && !slot.loaded) LoadView(slot);
            }, kViewRetrySeconds);
            return;
        }
        slot.loaded = true;
        slot.ad = *ad;
        network_.views().SetContent(slot.viewId, *ad);
        if (slot.listener.loaded) slot.listener.loaded(slot.unit, InfoFor(slot.format, slot.unit, ""));
        // Shows a view that was wanted before its ad came. If the loaded handler has already shown
        // it, the comparison with the previous state avoids a second payment.
        RefreshVisible(slot);
    });
}

// Records and pays only when a view goes from hidden to shown, so repeating ShowBanner adds
// nothing. Show, hide and show again on a loaded view pays twice.
void MediationSdk::RefreshVisible(ViewSlot& slot) {
    const bool show = slot.created && slot.loaded && slot.wanted;
    const bool was = network_.views().visible(slot.viewId);
    network_.views().SetVisible(slot.viewId, show);
    if (show && !was) {
        network_.Record(slot.format, "displayed", slot.ad.name);
        Paid(slot.format, InfoFor(slot.format, slot.unit, ""));
    } else if (!show && was) {
        network_.Record(slot.format, "hidden");
    }
}

void MediationSdk::CreateBanner(const std::string& unit, AdViewPosition position) { Create(banner_, unit, position); }

void MediationSdk::SetBannerExtraParameter(const std::string&, const std::string& key, const std::string& value) {
    bannerExtras_[key] = value;
}

void MediationSdk::SetBannerBackgroundColor(const std::string&, glm::vec4) {}

// The width is not remembered: without a view the call does nothing, and Create starts a new
// banner at 320 by 50, so set it after CreateBanner.
void MediationSdk::SetBannerWidth(const std::string&, float widthDp) {
    if (banner_.created) network_.views().SetWidthDp(banner_.viewId, widthDp);
}

void MediationSdk::UpdateBannerPosition(const std::string&, AdViewPosition position) {
    if (banner_.created) network_.views().PlaceNamed(banner_.viewId, position);
}

void MediationSdk::ShowBanner(const std::string&) {
    banner_.wanted = true;
    RefreshVisible(banner_);
}

// The wish is cleared even without a view, so a banner created later stays hidden until
// ShowBanner.
void MediationSdk::HideBanner(const std::string&) {
    banner_.wanted = false;
    if (banner_.created) RefreshVisible(banner_);
}

void MediationSdk::CreateMRec(const std::string& unit, AdViewPosition position) { Create(mrec_, unit, position); }

void MediationSdk::UpdateMRecPosition(const std::string&, AdViewPosition position) {
    if (mrec_.created) network_.views().PlaceNamed(mrec_.viewId, position);
}

// Takes a free point in dp instead of a named position. Like the other overload it has no effect
// before CreateMRec.
void MediationSdk::UpdateMRecPosition(const std::string&, glm::vec2 topLeftDp) {
    if (mrec_.created) network_.views().PlaceDp(mrec_.viewId, topLeftDp);
}

void MediationSdk::ShowMRec(const std::string&) {
    mrec_.wanted = true;
    RefreshVisible(mrec_);
}

void MediationSdk::HideMRec(const std::string&) {
    mrec_.wanted = false;
    if (mrec_.created) RefreshVisible(mrec_);
}

float MediationSdk::GetScreenDensity() const { return network_.views().pixelsPerDp(); }
// created is tested first because viewId belongs to a view only after Create.
bool MediationSdk::bannerVisible() const { return banner_.created && network_.views().visible(banner_.viewId); }
bool MediationSdk::mrecVisible() const { return mrec_.created && network_.views().visible(mrec_.viewId); }

}  // namespace sdk
