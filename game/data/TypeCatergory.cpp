// Names of the catalogue categories as content files write them.
#include "game/data/TypeCatergory.h"

#include "game/data/EnumNames.h"

namespace game {
namespace {
constexpr EnumNames<TypeCatergory, 5> kCategoryNames({"Flag", "Fruit", "Emoji", "Trafic", "None"});
}

std::string_view NameOf(TypeCatergory category) {
    return kCategoryNames.Name(category);
}
std::optional<TypeCatergory> TypeCatergoryFromName(std::string_view name) {
    return kCategoryNames.FromName(name);
}
std::optional<TypeCatergory> TypeCatergoryFromValue(int value) {
    return kCategoryNames.FromValue(value);
}

}  // namespace game
