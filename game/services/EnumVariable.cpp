// Names of the value types as the defaults asset writes them.
#include "game/services/EnumVariable.h"

#include "game/data/EnumNames.h"

namespace game {
namespace {
constexpr EnumNames<EnumVariable, 4> kVariables({"BooleanValue", "DoubleValue", "LongValue", "StringValue"});
}

std::string_view NameOf(EnumVariable type) {
    return kVariables.Name(type);
}
std::optional<EnumVariable> EnumVariableFromName(std::string_view name) {
    return kVariables.FromName(name);
}

}  // namespace game
