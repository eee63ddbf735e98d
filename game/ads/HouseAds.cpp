// Ball models first, then bricks, each catalogue in its own order, so the ads take turns through the game.
#include "game/ads/HouseAds.h"

#include "game/data/DataConfig.h"
#include "game/data/DataConfigBall.h"
#include "game/data/ModelDisplayName.h"

namespace game {

std::vector<sdk::HouseAd> HouseAds::FromCatalogue(engine::Resources& resources) {
    std::vector<sdk::HouseAd> ads;
    auto add = [&ads](const DataConfig& catalogue) {
        for (const auto& [type, pictures] : catalogue.AssetModels)
            ads.push_back({DisplayNameOf(type), pictures.SpriteModelFullColor});
    };
    add(*DataConfigBall::Load(resources));
    add(*DataConfig::Load(resources));
    return ads;
}

}  // namespace game
