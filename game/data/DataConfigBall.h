// The ball catalogue ("Data/DataModelBall"): the pictures of each model, which models each category shows in
// display order, and the category icons. The file adds to DataConfig's:
//   "Catergorys": {"Flag": ["Flag_USA", ...], ...}, "IconsCatergory": {"Flag": "Sprites/Category/Flag", ...}
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataConfig.h"
#include "game/data/TypeCatergory.h"

namespace game {

class DataConfigBall : public DataConfig {
  public:
    static constexpr const char* kBallPath = "Data/DataModelBall";

    std::map<TypeCatergory, std::vector<TypeModel>> Catergorys;
    std::map<TypeCatergory, std::string> IconsCatergory;

    void ReadJson(const nlohmann::json& json, JsonReader& reader) override;

    // The ball catalogue from the content, cached; empty (errors logged) when it cannot be read, never null.
    static std::shared_ptr<const DataConfigBall> Load(engine::Resources& resources,
                                                      std::string_view path = kBallPath);
};

}  // namespace game
