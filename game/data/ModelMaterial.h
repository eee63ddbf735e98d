// What a model is made of: magnetic balls or bricks. The number is stored in saves and must not change.
#pragma once
#include <optional>
#include <string_view>

namespace game {

enum class ModelMaterial : int { Ball = 0, Brick = 1, None = 2 };

std::string_view NameOf(ModelMaterial material);                            // "Ball", "Brick", "None"
std::optional<ModelMaterial> ModelMaterialFromName(std::string_view name);  // exact, case-sensitive
std::optional<ModelMaterial> ModelMaterialFromValue(int value);

}  // namespace game
