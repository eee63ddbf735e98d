// Names of the materials as content files and scripts write them.
#include "game/data/ModelMaterial.h"

#include "game/data/EnumNames.h"

namespace game {
namespace {
constexpr EnumNames<ModelMaterial, 3> kNames({"Ball", "Brick", "None"});
}

std::string_view NameOf(ModelMaterial material) {
    return kNames.Name(material);
}
std::optional<ModelMaterial> ModelMaterialFromName(std::string_view name) {
    return kNames.FromName(name);
}
std::optional<ModelMaterial> ModelMaterialFromValue(int value) {
    return kNames.FromValue(value);
}

}  // namespace game
