// The privacy-policy page: always HTTPS, always the path "/privacy", on a host that is a setting of the build
// (MOSAIC_PRIVACY_HOST, see the README).
#pragma once
#include <string>
#include <string_view>

namespace game {

class PrivacyPolicy {
  public:
    static std::string_view DefaultHost();  // the host the build was configured with
    // "https://HOST/privacy". A host that is not a plain DNS name (a scheme, a path, a user, blanks, a port)
    // is refused with a logged error and the default host is used, so a setting cannot redirect the link.
    static std::string Url(std::string_view host = DefaultHost());
    static bool IsPlainHost(std::string_view host);
};

}  // namespace game
