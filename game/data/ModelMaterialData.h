// A material and the resource folder of its model templates ("PrefabModelBall", "PrefabModelBrick").
#pragma once
#include <string>

#include "game/data/ModelMaterial.h"
#include "game/data/TypeModel.h"

namespace game {

class ModelMaterialData {
  public:
    static constexpr const char* kBallFolder = "PrefabModelBall";
    static constexpr const char* kBrickFolder = "PrefabModelBrick";

    game::ModelMaterial ModelMaterial = game::ModelMaterial::None;
    std::string NameFileModel;

    void SetUp(game::ModelMaterial modelMaterial, std::string nameFileModel);
    // The data of a material with its usual folder ("" for None).
    static ModelMaterialData For(game::ModelMaterial modelMaterial);
    // NameFileModel + "/" + the model's name: "PrefabModelBall/Flag_USA".
    std::string TemplatePath(TypeModel type) const;
};

}  // namespace game
