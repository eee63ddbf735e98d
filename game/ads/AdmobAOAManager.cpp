// Nothing loads yet, so every request is the logged "not ready" answer.
#include "game/ads/AdmobAOAManager.h"

#include "engine/core/Log.h"

namespace game {

void AdmobAOAManager::ShowAd() {
    engine::Log::Error("App open ad is not ready yet.");
}

}  // namespace game
