// The AdMob start state is kept per world, so that it lasts for the run (past the start-up scene) and a new
// world (a test) starts from nothing.
#include "game/ads/GoogleMobileAdsController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleMobileAdsConsentController.h"
#include "game/ads/AdServicesOf.h"
#include "sdk/admob/AdmobSdk.h"
#include "sdk/admob/ConsentInformation.h"

namespace game {
namespace {

// Drives the start-up from a frozen game to running ad services. Start() stops time, arms a safety
// timer, starts the services early if consent is already known, and gathers consent in any case.
// Both routes end in InitializeGoogleMobileAds(), which releases the game and uses the start state
// to let only one attempt be under way. AdMob's answer then settles that state and starts the
// AdMob manager. The state lives outside the component, tied to the address of a world.
engine::Ref<GoogleMobileAdsController> gMobileAdsController;
const engine::World* gStartWorld = nullptr;
std::optional<bool> gIsInitialized;

// Returns a reference to the one shared record, so callers can write through it. Asking about a
// different world, even just through isInitialized(), first resets the record to absent and ties
// it to that world.
std::optional<bool>& StartState(const engine::World& world) {
    if (gStartWorld != &world) {
        gStartWorld = &world;
        gIsInitialized.reset();
    }
    return gIsInitialized;
}

std::string StatusName(const GoogleMobileAdsConsentController* controller) {
    if (!controller || !controller->consent()) return "Unknown";
    return std::string(sdk::NameOf(controller->consent()->consentStatus()));
}

}  // namespace

GoogleMobileAdsController* GoogleMobileAdsController::Instance() { return gMobileAdsController.get(); }

const std::vector<std::string>& GoogleMobileAdsController::TestDeviceIds() {
    static const std::vector<std::string> ids = {"SIMULATOR", "3F2A9C5E7B1D4068A2C4E6F8091B3D5F"};
    return ids;
}

std::optional<bool> GoogleMobileAdsController::isInitialized(const engine::World& world) { return StartState(world); }

void GoogleMobileAdsController::Awake() {
    gMobileAdsController = engine::Ref<GoogleMobileAdsController>(this);
    // The settings popup of the game scene reopens the privacy options through this controller.
    world().scenes().DontDestroyOnLoad(node());
}

void GoogleMobileAdsController::OnDestroy() {
    if (gMobileAdsController.get() == this) gMobileAdsController = engine::Ref<GoogleMobileAdsController>();
}

void GoogleMobileAdsController::Start() {
    world().time().SetTimeScale(0.0f);
    // With the time scale at 0, a timer on game time would never fire; the last argument makes
    // this one run on real time.
    Invoke(
        [this] {
            if (!_isDidResumeGame) world().time().SetTimeScale(1.0f);
        },
        kSafetyResumeSeconds, true);
    if (admob()) {
        admob()->SetiOSAppPauseOnBackground(true);
        admob()->SetRaiseAdEventsOnMainThread(true);
        admob()->SetRequestConfiguration(TestDeviceIds());
    }
    GoogleMobileAdsConsentController* consent = _consentController.get();
    // Consent found from an earlier run starts the services without waiting for the gathering
    // below. When that gathering completes it calls the same method again, which returns early if
    // a start is pending or done.
    if (consent && consent->CanRequestAds()) InitializeGoogleMobileAds();
    InitializeGoogleMobileAdsConsent();
}

void GoogleMobileAdsController::InitializeGoogleMobileAdsConsent() {
    engine::Log::Trace("Google Mobile Ads gathering consent.");
    GoogleMobileAdsConsentController* consent = _consentController.get();
    engine::Ref<GoogleMobileAdsController> self(this);
    auto done = [self](const std::optional<std::string>& error) {
        GoogleMobileAdsController* controller = self.get();
        if (!controller) return;
        if (error)
            engine::Log::Error("Failed to gather consent with error: " + *error);
        else
            engine::Log::Trace("Google Mobile Ads consent updated: " + StatusName(controller->_consentController.get()));
        // Reached after a failure too: an error in gathering consent is logged but holds back
        // neither the game nor the start of the services.
        controller->InitializeGoogleMobileAds();
    };
    if (consent)
        consent->GatherConsent(done);
    else
        done(std::string("no consent controller"));
}

void GoogleMobileAdsController::InitializeGoogleMobileAds() {
    // Comes before the start-state test, so the game is released even when the services were
    // started earlier. The flag limits this to one release per component and also disarms the
    // safety timer.
    if (!_isDidResumeGame) {
        _isDidResumeGame = true;
        world().time().SetTimeScale(1.0f);
    }
    std::optional<bool>& state = StartState(world());
    if (state.has_value()) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->Init();
    // Marked as pending before Initialize() is called, so an answer that arrives during that call
    // is not overwritten by this false.
    state = false;
    engine::Log::Trace("Google Mobile Ads Initializing.");
    if (!admob()) {
        engine::Log::Error("Google Mobile Ads initialization failed.");
        // Back to absent, not false: a pending mark would make every later call return at the
        // has_value() test.
        state.reset();
        return;
    }
    // The callback keeps the world's address and not this component, because the answer matters
    // even if the component has gone. The address is only compared, never followed.
    const engine::World* startWorld = &world();
    admob()->Initialize([startWorld](std::optional<std::vector<sdk::AdapterStatus>> status) {
        if (gStartWorld != startWorld) return;  // that world has gone
        if (!status) {
            engine::Log::Error("Google Mobile Ads initialization failed.");
            gIsInitialized.reset();
            return;
        }
        for (const sdk::AdapterStatus& adapter : *status)
            engine::Log::Trace("Adapter " + adapter.name + " is " + adapter.state);
        engine::Log::Trace("Google Mobile Ads initialization complete.");
        gIsInitialized = true;
        // Runs only after the state reads true, so code called from Init() that asks
        // isInitialized() for this world sees AdMob as started.
        if (AdmobManager* manager = AdmobManager::Instance()) manager->Init();
    });
}

void GoogleMobileAdsController::OpenPrivacyOptions() {
    GoogleMobileAdsConsentController* consent = _consentController.get();
    // Falls back to the registered controller when the Ref is empty, for example after a scene
    // change has destroyed the one it pointed to.
    if (!consent) consent = GoogleMobileAdsConsentController::Instance();
    if (!consent) {
        engine::Log::Error("Failed to show consent privacy form with error: no consent controller");
        return;
    }
    consent->ShowPrivacyOptionsForm([](const std::optional<std::string>& error) {
        if (error)
            engine::Log::Error("Failed to show consent privacy form with error: " + *error);
        else
            engine::Log::Trace("Privacy form opened successfully.");
    });
}

void GoogleMobileAdsController::OpenAdInspector() {
    engine::Log::Trace("Opening ad Inspector.");
    if (!admob()) return;
    admob()->OpenAdInspector([](const std::string& error) {
        if (!error.empty())
            engine::Log::Error("Ad Inspector failed to open with error: " + error);
        else
            engine::Log::Trace("Ad Inspector opened successfully.");
    });
}

sdk::AdmobSdk* GoogleMobileAdsController::admob() const { return AdmobOf(world()); }

}  // namespace game
