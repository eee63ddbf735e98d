// The ad formats of the simulated networks, each steered on its own: how often a load fills, how long it
// takes, whether showing fails, and what an impression earns.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace sdk {

enum class AdFormat {
    Interstitial,       // mediation
    Rewarded,           // mediation
    Banner,             // mediation
    Mrec,               // mediation
    AdmobInterstitial,  // AdMob backfill
    AdmobRewarded,      // AdMob backfill
    AppOpen,            // AdMob
    Collapsible,        // AdMob collapsible banner
    Native,             // AdMob native ads in list slots
};

inline constexpr std::array<AdFormat, 9> kAllAdFormats = {
    AdFormat::Interstitial, AdFormat::Rewarded,      AdFormat::Banner,      AdFormat::Mrec,  AdFormat::AdmobInterstitial,
    AdFormat::AdmobRewarded, AdFormat::AppOpen,      AdFormat::Collapsible, AdFormat::Native};

std::string_view NameOf(AdFormat format);                  // "interstitial", "admob-rewarded", ...
std::optional<AdFormat> ParseAdFormat(std::string_view name);
std::string_view NetworkOf(AdFormat format);               // "mediation" or "admob"
bool IsFullScreen(AdFormat format);

struct FormatSettings {
    double fill = 1.0;         // chance in [0, 1] that a load gets an ad
    double latency = 0.5;      // real seconds a load takes
    bool failDisplay = false;  // showing a loaded ad fails
    double revenue = 0.002;    // USD per impression
};

}  // namespace sdk
