// The names are what the schedule file and the state dump keep, so they never change.
#include "sdk/notifications/PermissionStatus.h"

#include <array>
#include <utility>

namespace sdk {
namespace {

constexpr std::array<std::pair<PermissionStatus, const char*>, 5> kStatusNames = {{
    {PermissionStatus::NotRequested, "NotRequested"},
    {PermissionStatus::Allowed, "Allowed"},
    {PermissionStatus::Denied, "Denied"},
    {PermissionStatus::DeniedAndDontAskAgain, "DeniedAndDontAskAgain"},
    {PermissionStatus::RequestPending, "RequestPending"},
}};

}  // namespace

const char* NameOf(PermissionStatus status) {
    for (const auto& [value, name] : kStatusNames)
        if (value == status) return name;
    return "NotRequested";
}

std::optional<PermissionStatus> PermissionStatusFromName(std::string_view name) {
    for (const auto& [value, text] : kStatusNames)
        if (name == text) return value;
    return std::nullopt;
}

}  // namespace sdk
