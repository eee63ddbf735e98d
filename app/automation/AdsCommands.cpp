// Steering reaches the simulated network and the consent service of the run; a setting changes what the next
// load, show or update does, never one already under way.
#include "app/automation/AdsCommands.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/automation/CommandRegistry.h"
#include "app/automation/StateDump.h"
#include "engine/core/World.h"
#include "game/ads/AdmobAOAManager.h"
#include "game/ads/AdmobBannerLoader.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRemote.h"
#include "game/ads/GoogleMobileAdsConsentController.h"
#include "game/ads/GoogleMobileAdsController.h"
#include "sdk/AdServices.h"

namespace app {
namespace {

// Gives automation scripts the ads and consent commands, and the state dump its sections of the
// same names. Each command is a pair: the check function looks only at the words of the line and
// runs over the whole script before there is a world, and the run function acts on the live
// services and relies on that check having passed. The dump functions read the services and the
// game's ad managers, and write null or a fallback for those the run does not have.
std::string FormatNames() {
    std::string names;
    for (sdk::AdFormat f : sdk::kAllAdFormats) names += (names.empty() ? "" : ", ") + std::string(sdk::NameOf(f));
    return names;
}

// Follows the rule of the check functions: an empty string means the value is fine, anything else
// is the message.
std::string CheckOnOff(const std::string& value, const std::string& what) {
    return value == "on" || value == "off" ? "" : what + " wants on or off, got '" + value + "'";
}

std::string CheckAds(const ScriptLine& line) {
    // Has to come first, as the lines below read args[0] and args[1] without looking at the size.
    if (auto e = ExpectArgCount(line, 2, 3); !e.empty()) return e;
    // removeads has no format and so takes two words, while a format takes three; the count above
    // lets both through, and each branch settles its own.
    if (line.args[0] == "removeads") return line.args.size() == 2 ? CheckOnOff(line.args[1], "removeads") : "removeads takes on or off";
    if (line.args[0] != "all" && !sdk::ParseAdFormat(line.args[0]))
        return "'" + line.args[0] + "' is not an ad format (" + FormatNames() + "), all or removeads";
    if (line.args.size() != 3) return "ads " + line.args[0] + " wants a setting and a value";
    const std::string& setting = line.args[1];
    const std::string& value = line.args[2];
    double number = 0;
    if (setting == "fail") return CheckOnOff(value, "fail");
    if (setting != "fill" && setting != "latency" && setting != "revenue")
        return "'" + setting + "' is not fill, latency, fail or revenue";
    if (!ParseNumber(value, number) || !std::isfinite(number) || number < 0) return setting + " wants a number >= 0, got '" + value + "'";
    // Only fill has an upper end: "ads all fill 1.5" is refused, "ads all latency 1.5" passes.
    if (setting == "fill" && number > 1) return "fill wants a chance from 0 to 1, got '" + value + "'";
    return "";
}

CommandOutcome RunAds(ScriptContext& ctx, const ScriptLine& line) {
    if (line.args[0] == "removeads") {
        // The remove-ads flag is set through the game's facade and not the simulated network, so
        // this branch is done before the ad services are looked up and works without them.
        game::AdsManager* ads = game::AdsManager::Instance();
        if (!ads) return CommandOutcome::Fail(1, "there is no ads facade in this run");
        if (line.args[1] == "on")
            ads->RemoveAds();
        else
            ads->ResetRemoveAds();
        return CommandOutcome::Next();
    }
    sdk::AdServices* services = sdk::AdServices::For(ctx.world);
    if (!services) return CommandOutcome::Fail(1, "there are no ad services in this run");
    double number = 0;
    // For fail the value is on or off, so the parse fails and number stays 0, which that setting
    // does not use; for the other settings CheckAds has already proved the value numeric.
    ParseNumber(line.args[2], number);
    for (sdk::AdFormat format : sdk::kAllAdFormats) {
        // all lets every format through; otherwise only the named one passes. An empty optional
        // equals no format, so an unknown name would change nothing.
        if (line.args[0] != "all" && sdk::ParseAdFormat(line.args[0]) != format) continue;
        sdk::FormatSettings& s = services->network().settings(format);
        if (line.args[1] == "fill") s.fill = number;
        else if (line.args[1] == "latency") s.latency = number;
        else if (line.args[1] == "revenue") s.revenue = number;
        else s.failDisplay = line.args[2] == "on";
    }
    return CommandOutcome::Next();
}

std::string CheckConsent(const ScriptLine& line) {
    if (auto e = ExpectArgCount(line, 1, 2); !e.empty()) return e;
    const std::string& what = line.args[0];
    if (what == "fail" || what == "silent" || what == "reset") return line.args.size() == 1 ? "" : what + " takes nothing more";
    // The size is tested first so that a bare "consent region" gets the message instead of reading
    // args[1] past the end.
    if (what == "region")
        return line.args.size() == 2 && sdk::ParseConsentRegion(line.args[1]) ? "" : "region wants eea or other";
    return "'" + what + "' is not region, fail, silent or reset";
}

CommandOutcome RunConsent(ScriptContext& ctx, const ScriptLine& line) {
    sdk::AdServices* services = sdk::AdServices::For(ctx.world);
    if (!services) return CommandOutcome::Fail(1, "there are no ad services in this run");
    sdk::ConsentInformation& consent = services->consent();
    const std::string& what = line.args[0];
    // The last branch stands for region. Its dereference holds only because CheckConsent has
    // already parsed the same word; a new word let through there needs its own branch here, before
    // that one.
    if (what == "fail") consent.FailNextUpdate();
    else if (what == "silent") consent.SetSilent(true);
    else if (what == "reset") consent.Reset();
    else consent.SetRegion(*sdk::ParseConsentRegion(line.args[1]));
    return CommandOutcome::Next();
}

nlohmann::json Facade(engine::World& world) {
    const game::AdsManager* ads = game::AdsManager::Instance();
    if (!ads) return nullptr;
    // nextInterstitialAt below is the close time plus this: closed at 12.5 with a capping of 30
    // gives 42.5, to be read against real.
    const int64_t capping = game::AdsRemote::Long(game::EnumRemoteVarible::inter_ad_capping_time);
    // nlohmann::json makes an object of a braced list only when every element is a pair that
    // starts with a string; one entry of another shape would turn it into an array.
    return {{"pacing",
             {{"timeCloseAds", ads->timeCloseAds()},
              {"cappingTime", capping},
              {"nextInterstitialAt", ads->timeCloseAds() + double(capping)},
              {"real", world.time().realTime()}}},
            {"flags",
             {{"isCanShowAOAWhenBackToGame", ads->isCanShowAOAWhenBackToGame()},
              {"_isMrecLoaded", ads->isMrecLoaded()},
              {"IsMrecLoaded", ads->IsMrecLoaded},
              {"IsMrecShow", ads->IsMrecShow},
              {"isBanner", ads->isBanner},
              {"IsRemoveAds", ads->IsRemoveAds()},
              {"mediationInitialized", ads->mediation() && ads->mediation()->IsInitialized()},
              {"intersFakeOpen", ads->isIntersFakeOpen()},
              {"interstitialPending", ads->hasPendingInterstitialAction()},
              {"interstitialRetryAttempt", ads->interstitialRetryAttempt()},
              {"rewardedRetryAttempt", ads->rewardedRetryAttempt()},
              {"CountOpenGame", ads->CountOpenGame()},
              {"TimeCloseAOA", ads->TimeCloseAOA}}}};
}

nlohmann::json Admob() {
    const game::AdmobManager* admob = game::AdmobManager::Instance();
    if (!admob) return nullptr;
    const game::AdmobBannerLoader* banner = admob->_bannerCollapsible.get();
    const game::AdmobAOAManager* aoa = game::AdmobAOAManager::I();
    return {{"_isInitialized", admob->isInitialized()},
            {"_isBannerShowing", admob->_isBannerShowing},
            {"_isCollapsibleShow", admob->_isCollapsibleShow},
            {"collapsibleVisible", banner && banner->visible()},
            {"interstitialLoaded", admob->hasInterstitial()},
            {"appOpenLoaded", aoa && aoa->hasAd()}};
}

nlohmann::json DumpAds(engine::World& world) {
    sdk::AdServices* services = sdk::AdServices::For(world);
    // The base is an empty object when there are no services, so facade and admob can still be
    // added as keys.
    nlohmann::json out = services ? services->network().Dump() : nlohmann::json::object();
    out["facade"] = Facade(world);
    out["admob"] = Admob();
    return out;
}

nlohmann::json DumpConsent(engine::World& world) {
    sdk::AdServices* services = sdk::AdServices::For(world);
    nlohmann::json out = services ? services->consent().Dump() : nlohmann::json::object();
    const game::GoogleMobileAdsConsentController* consent = game::GoogleMobileAdsConsentController::Instance();
    const game::GoogleMobileAdsController* controller = game::GoogleMobileAdsController::Instance();
    out["privacyButtonStatus"] = consent ? nlohmann::json(consent->PrivacyButtonStatus()) : nlohmann::json(nullptr);
    out["didResumeGame"] = controller ? nlohmann::json(controller->isDidResumeGame()) : nlohmann::json(nullptr);
    // No value is written as no, false as requested and true as complete.
    const std::optional<bool> started = game::GoogleMobileAdsController::isInitialized(world);
    out["adsStarted"] = started ? nlohmann::json(*started ? "complete" : "requested") : nlohmann::json("no");
    out["timeScale"] = world.time().timeScale();
    return out;
}

}  // namespace

void AddAdsCommands(CommandRegistry& registry) {
    registry.Add({"ads", "ads FORMAT|all fill P|latency S|fail on|off|revenue USD  or  ads removeads on|off", CheckAds,
                  RunAds});
    registry.Add({"consent", "consent region eea|other | consent fail | consent silent | consent reset",
                  CheckConsent, RunConsent});
}

void AddAdsSections(StateDump& dump) {
    dump.Add("ads", DumpAds);
    dump.Add("consent", DumpConsent);
}

}  // namespace app
