// InitAds waits one frame's step of game time, so it runs after the form's own frame.
#include "game/ads/UMPChecker.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdmobManager.h"
#include "sdk/admob/ConsentInformation.h"
#include "game/ads/AdServicesOf.h"

namespace game {
namespace {

// Asks for the user's consent at start and then initialises AdMob. Start updates the consent
// information; an error there goes straight to InitAds, while success shows the form if one is
// required and reaches InitAds when the form step reports back. Game time is stopped in between.
// ShowPrivacy is a separate entry that asks for the form again and only logs an error.
constexpr double kOneFrame = 1.0 / 60.0;

}  // namespace

void UMPChecker::Start() {
    if (!consent()) return;
    engine::Ref<UMPChecker> self(this);
    consent()->Update({}, [self](const std::optional<std::string>& error) {
        UMPChecker* checker = self.get();
        if (!checker) return;
        if (error) {
            engine::Log::Trace("consentError");
            engine::Log::Error(*error);
            // A failed consent update still leads to InitAds. The Ref is checked again inside, as
            // the component may be gone by the time the delay ends.
            checker->Invoke([self] { if (UMPChecker* c = self.get()) c->InitAds(); }, kOneFrame);
            return;
        }
        checker->world().time().SetTimeScale(0.0f);
        checker->consent()->LoadAndShowConsentFormIfRequired([self](const std::optional<std::string>& formError) {
            UMPChecker* c = self.get();
            if (!c) return;
            // Time must run again before the Invoke below, whose delay is counted in game time.
            // The scale is set to 1, not to whatever it was before the form.
            c->world().time().SetTimeScale(1.0f);
            c->Invoke([self] { if (UMPChecker* u = self.get()) u->InitAds(); }, kOneFrame);
            if (formError) {
                engine::Log::Trace("formError");
                engine::Log::Error(*formError);
            }
        });
    });
}

void UMPChecker::InitAds() {
    if (AdmobManager* admob = AdmobManager::Instance()) admob->Init();
}

void UMPChecker::ShowPrivacy() {
    engine::Log::Trace("Showing privacy options form.");
    if (!consent()) return;
    consent()->LoadAndShowConsentFormIfRequired([](const std::optional<std::string>& error) {
        if (error) engine::Log::Error("Error showing privacy options form with error: " + *error);
    });
}

sdk::ConsentInformation* UMPChecker::consent() const { return ConsentOf(world()); }

}  // namespace game
