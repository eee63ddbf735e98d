// Names of the materials as content files and scripts write them.
#include "game/data/ModelMaterial.h"

#include "game/data/EnumNames.h"

namespace game {
namespace {
constexpr EnumNames<ModelMaterial, 3> kMaterialNames({"Ball", "Brick", "None"});
}

std::string_view NameOf(ModelMaterial material) {
    return kMaterialNames.Name(material);
}
std::optional<ModelMaterial> ModelMaterialFromName(std::string_view name) {
    return kMaterialNames.FromName(name);
}
std::optional<ModelMaterial> ModelMaterialFromValue(int value) {
    return kMaterialNames.FromValue(value);
}

}  // namespace game
