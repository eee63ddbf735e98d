// The ads' reads of the remote variables, typed as the ads read them. Every read asks the remote
// configuration again, so a value changed by a fetch is seen by the next decision.
#pragma once
#include <cstdint>
#include <string>

#include "game/services/EnumRemoteVarible.h"

namespace game {

class AdsRemote {
  public:
    // Without a remote configuration in the world (a bare test world) an error is logged and false, 0 or ""
    // answered: every ad switch reads as off.
    static bool Bool(EnumRemoteVarible variable);
    static int64_t Long(EnumRemoteVarible variable);
    static std::string String(EnumRemoteVarible variable);
};

}  // namespace game
