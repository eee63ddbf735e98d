// The folder of a material's templates.
#include "game/data/ModelMaterialData.h"

namespace game {

// Pairs a material with its template folder and builds resource paths from folder, slash and model
// name; For picks the folder and fills the object through SetUp.
void ModelMaterialData::SetUp(game::ModelMaterial modelMaterial, std::string nameFileModel) {
    ModelMaterial = modelMaterial;
    NameFileModel = std::move(nameFileModel);
}

// The type needs its namespace here because the member of the same name hides it inside the class.
ModelMaterialData ModelMaterialData::For(game::ModelMaterial modelMaterial) {
    ModelMaterialData data;
    switch (modelMaterial) {
        case game::ModelMaterial::Ball:
            data.SetUp(modelMaterial, kBallFolder);
            break;
        case game::ModelMaterial::Brick:
            data.SetUp(modelMaterial, kBrickFolder);
            break;
        case game::ModelMaterial::None:
            // There is no folder to search, so ModelTemplate::ResourcePath returns before building
            // a path for this material.
            data.SetUp(modelMaterial, "");
            break;
    }
    return data;
}

std::string ModelMaterialData::TemplatePath(TypeModel type) const {
    return NameFileModel + "/" + std::string(NameOf(type));
}

}  // namespace game
