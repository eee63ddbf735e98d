// Counting the offers keeps the moments of the game that ask for a rating visible until the prompt exists.
#include "game/engagement/RateManager.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

bool RateManager::ShowIfSatisfiedCondition(bool isShowImmediate, bool _isNoShowPopup) {
    ++offers_;
    engine::Log::Trace("RateManager: rating offered (immediate " +
                       std::string(isShowImmediate ? "yes" : "no") + ", no popup " +
                       std::string(_isNoShowPopup ? "yes" : "no") + "); no prompt is built yet");
    return false;
}

}  // namespace game
