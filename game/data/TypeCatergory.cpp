// Names of the catalogue categories as content files write them.
#include "game/data/TypeCatergory.h"

#include "game/data/EnumNames.h"

namespace game {
namespace {
constexpr EnumNames<TypeCatergory, 5> kNames({"Flag", "Fruit", "Emoji", "Trafic", "None"});
}

std::string_view NameOf(TypeCatergory category) {
    return kNames.Name(category);
}
std::optional<TypeCatergory> TypeCatergoryFromName(std::string_view name) {
    return kNames.FromName(name);
}
std::optional<TypeCatergory> TypeCatergoryFromValue(int value) {
    return kNames.FromValue(value);
}

}  // namespace game
