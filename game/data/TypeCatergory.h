// The categories of the ball catalogue. The number is stored in saves and must not change.
#pragma once
#include <optional>
#include <string_view>

namespace game {

enum class TypeCatergory : int { Flag = 0, Fruit = 1, Emoji = 2, Trafic = 3, None = 4 };

std::string_view NameOf(TypeCatergory category);                            // "Flag" ... "None"
std::optional<TypeCatergory> TypeCatergoryFromName(std::string_view name);  // exact, case-sensitive
std::optional<TypeCatergory> TypeCatergoryFromValue(int value);

}  // namespace game
