// The pictures of one model in the selection lists (resource paths of sprites).
#pragma once
#include <string>

namespace game {

struct AssetModel {
    std::string SpriteModelFullColor;  // the finished model
    std::string SpriteModelDefault;    // the model before colouring
    bool operator==(const AssetModel&) const = default;
};

}  // namespace game
