// The value type of a remote variable, and the boxed value that `GetValue` answers with.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace game {

enum class EnumVariable : int { BooleanValue = 0, DoubleValue = 1, LongValue = 2, StringValue = 3 };

std::string_view NameOf(EnumVariable type);                                   // "BooleanValue" ...
std::optional<EnumVariable> EnumVariableFromName(std::string_view name);

// A boxed remote value: bool, double, long (64-bit) or string, by the variable's EnumVariable.
using RemoteValue = std::variant<bool, double, int64_t, std::string>;

}  // namespace game
