// The fallback host is the shipped default, used only if the build's own setting is itself unusable.
#include "game/startup/PrivacyPolicy.h"

#include "engine/core/Log.h"

#ifndef MOSAIC_PRIVACY_HOST
// Builds the privacy-policy link from a host name that is checked before it enters the URL. Url
// passes its host through IsPlainHost; a refused one is logged and replaced by the configured
// default, which must pass the same check, or else by the constant below.
#define MOSAIC_PRIVACY_HOST "mosaic3d.example.com"
#endif

namespace game {
namespace {

constexpr std::string_view kShippedHost = "mosaic3d.example.com";

bool IsLabelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

std::string_view PrivacyPolicy::DefaultHost() {
    return MOSAIC_PRIVACY_HOST;
}

bool PrivacyPolicy::IsPlainHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t labelLength = 0;
    char previous = '.';
    for (char c : host) {
        if (c == '.') {
            if (labelLength == 0 || previous == '-') return false;
            labelLength = 0;
        } else {
            // A label has 1 to 63 characters and no hyphen at either end: "a-.com" fails at the
            // dot because previous is '-'.
            if (!IsLabelChar(c) || (labelLength == 0 && c == '-') || ++labelLength > 63) return false;
        }
        previous = c;
    }
    // The last label has no dot after it, so its end is tested here; "a.com." fails with
    // labelLength 0.
    return labelLength > 0 && previous != '-';
}

std::string PrivacyPolicy::Url(std::string_view host) {
    if (!IsPlainHost(host)) {
        engine::Log::Error("privacy-policy host '" + std::string(host) + "' is not a plain host name; using " +
                           std::string(kShippedHost));
        host = IsPlainHost(DefaultHost()) ? DefaultHost() : kShippedHost;
    }
    return "https://" + std::string(host) + "/privacy";
}

}  // namespace game
