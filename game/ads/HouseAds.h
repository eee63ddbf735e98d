// The test ads' content: every model of both catalogues, with its finished picture and its name.
#pragma once
#include <vector>

#include "sdk/adnetwork/HouseAd.h"

namespace engine {
class Resources;
}

namespace game {

class HouseAds {
  public:
    static std::vector<sdk::HouseAd> FromCatalogue(engine::Resources& resources);
};

}  // namespace game
