// The names scripts, content and the dump use for the formats.
#include "sdk/adnetwork/AdFormat.h"

#include <utility>

namespace sdk {
namespace {

// Pairs each format with its text name in one table that is scanned in both directions, so a name
// written by NameOf parses back to the same format. Two further functions sort the formats by
// network and by whether they cover the screen. A new format needs an entry here.
constexpr std::array<std::pair<AdFormat, std::string_view>, 9> kFormatNames = {{
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::Banner, "banner"},
    {AdFormat::Mrec, "mrec"},
    {AdFormat::AdmobInterstitial, "admob-interstitial"},
    {AdFormat::AdmobRewarded, "admob-rewarded"},
    {AdFormat::AppOpen, "appopen"},
    {AdFormat::Collapsible, "collapsible"},
    {AdFormat::Native, "native"},
}};

}  // namespace

// A value missing from the table reads as "interstitial", so a forgotten entry would be logged
// under the wrong format.
std::string_view NameOf(AdFormat format) {
    for (const auto& [value, name] : kFormatNames)
        if (value == format) return name;
    return "interstitial";
}

std::optional<AdFormat> ParseAdFormat(std::string_view name) {
    for (const auto& [value, text] : kFormatNames)
        if (text == name) return value;
    return std::nullopt;
}

// Formats not listed here count as "admob", including one added later.
std::string_view NetworkOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
        case AdFormat::Rewarded:
        case AdFormat::Banner:
        case AdFormat::Mrec:
            return "mediation";
        default:
            return "admob";
    }
}

// Banner, Mrec, Collapsible and Native are the ones that answer false.
bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AdmobInterstitial ||
           format == AdFormat::AdmobRewarded || format == AdFormat::AppOpen;
}

}  // namespace sdk
