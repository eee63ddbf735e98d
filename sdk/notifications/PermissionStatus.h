// Where the player stands on being sent notifications, as the platform's permission request reports it.
#pragma once
#include <optional>
#include <string_view>

namespace sdk {

enum class PermissionStatus { NotRequested, Allowed, Denied, DeniedAndDontAskAgain, RequestPending };

const char* NameOf(PermissionStatus status);                                 // "Allowed", "RequestPending" ...
std::optional<PermissionStatus> PermissionStatusFromName(std::string_view name);  // exact, as NameOf writes

}  // namespace sdk
