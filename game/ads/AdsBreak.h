// The ads break: a screen asks for an interstitial between two steps of its flow through it.
#pragma once
#include <functional>
#include <string>

#include "game/data/Singleton.h"

namespace game {

class AdsBreak : public Singleton<AdsBreak> {
  public:
    // An interstitial request through the facade with `action` (or an empty one) as its follow-up.
    void Show(std::function<void()> action = {}, const std::string& position = "",
              bool ignoreCapping = false);
};

}  // namespace game
