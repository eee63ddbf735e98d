// The selection screens' model lists, shipped as "Data/ListTypeModels": the models each screen offers in tile
// order, and the native-ad slots the screens' layouts hold (enough for one after every third tile).
//
// The file:
//   {"ListTypeModelsBall": ["Flag_USA", ...], "ListTypeModelsBrick": ["brick_emoji_smile", ...],
//    "NativeAdSlots": {"ListModel": 3, "PopupChooseModelBall": 1, "PopupChooseModelBrick": 9}}
// "ListModel" counts the slots of one category list's template, "PopupChooseModelBall" those of the ball
// screen's category grid, "PopupChooseModelBrick" those of the brick screen's list.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Model.h"

namespace engine {
class Resources;
}

namespace game {

class JsonReader;

class ListTypeModels {
  public:
    static constexpr const char* kResourcePath = "Data/ListTypeModels";

    struct NativeAdSlots {
        int ListModel = 0;
        int PopupChooseModelBall = 0;
        int PopupChooseModelBrick = 0;
    };

    std::vector<Model> ListTypeModelsBall;
    std::vector<Model> ListTypeModelsBrick;
    NativeAdSlots nativeAdSlots;

    // An unknown name, a model of the other material or one listed twice is skipped with an error, so a
    // screen never gets two tiles for one model; the rest of the list stays.
    void ReadJson(const nlohmann::json& json, JsonReader& reader);

    // The lists from the content, cached; empty (errors logged) when the file is missing, never null.
    static std::shared_ptr<const ListTypeModels> Load(engine::Resources& resources,
                                                      std::string_view path = kResourcePath);
};

}  // namespace game
