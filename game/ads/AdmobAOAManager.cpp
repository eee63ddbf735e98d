// Requests are counted so that scripts and tests can check how often the game asked.
#include "game/ads/AdmobAOAManager.h"

#include "engine/core/Log.h"

namespace game {

void AdmobAOAManager::ShowAd() {
    ++showRequests;
    engine::Log::Error("App open ad is not ready yet.");
}

}  // namespace game
