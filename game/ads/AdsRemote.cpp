// One lookup of the remote configuration for every ad decision.
#include "game/ads/AdsRemote.h"

#include "engine/core/Log.h"
#include "game/services/RemoteConfigControl.h"

namespace game {
namespace {

// Looks up the remote configuration afresh for every read and, when there is none, logs which
// variable was wanted, so the typed reads need only a null test before they fall back.
const RemoteConfigControl* Control(EnumRemoteVarible variable) {
    const RemoteConfigControl* control = RemoteConfigControl::Instance();
    if (!control)
        engine::Log::Error("ads: no remote configuration to read " + std::string(NameOf(variable)) + " from");
    return control;
}

}  // namespace

bool AdsRemote::Bool(EnumRemoteVarible variable) {
    const RemoteConfigControl* control = Control(variable);
    return control && control->GetBool(variable);
}

int64_t AdsRemote::Long(EnumRemoteVarible variable) {
    const RemoteConfigControl* control = Control(variable);
    // A caller cannot tell this fallback from a variable whose value is 0; the logged error marks
    // the difference.
    return control ? control->GetLong(variable) : 0;
}

std::string AdsRemote::String(EnumRemoteVarible variable) {
    const RemoteConfigControl* control = Control(variable);
    return control ? control->GetString(variable) : std::string();
}

}  // namespace game
