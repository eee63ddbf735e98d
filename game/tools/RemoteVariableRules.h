// The remote variables as their readers use them: each identifier's name and the value type its reader
// unboxes (none for the identifiers the game never reads), and the check of the defaults asset against them.
//
// The asset ("Data/RemoteVariableInfoSO"):
//   {"RemoteVariableInfos": [{"Name": "inter_ad_capping_time", "Type": "inter_ad_capping_time",
//                             "TypeVariable": "LongValue", "DefaultValueLong": 30}, ...]}
// "TypeVariable" is BooleanValue, DoubleValue, LongValue or StringValue, and the default of that type is
// "DefaultValueBoolean", "DefaultValueDouble", "DefaultValueLong" or "DefaultValueString".
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class RemoteVariableRules {
  public:
    static constexpr const char* kResourcePath = "Data/RemoteVariableInfoSO";

    struct Variable {
        int value;  // the identifier's number
        std::string_view name;
        std::string_view readAs;  // the TypeVariable its reader expects; "" when no one reads it
    };
    static const std::vector<Variable>& Table();

    // Every problem of the asset, one message each ("RemoteVariableInfos[3].Type: ...").
    static std::vector<std::string> Check(const nlohmann::json& asset);
};

}  // namespace game
