// The authored declaration of the remote variables ("Data/RemoteVariableInfoSO"): each one's name, value type
// and default, in order. The content validator checks the same file through Parse.
//   {"RemoteVariableInfos": [{"Name": "inter_ad_capping_time", "Type": "inter_ad_capping_time",
//                             "TypeVariable": "LongValue", "DefaultValueLong": 30}, ...]}
// "TypeVariable" is BooleanValue, DoubleValue, LongValue or StringValue; the default of that type is
// "DefaultValueBoolean", "DefaultValueDouble", "DefaultValueLong" or "DefaultValueString".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/RemoteVariableInfo.h"

namespace engine {
class Resources;
}

namespace game {

class RemoteVariableInfoSO {
public:
    static constexpr const char* kResourcePath = "Data/RemoteVariableInfoSO";

    const std::vector<RemoteVariableInfo>& RemoteVariableInfos() const { return _remoteVariableInfos; }

    // Every usable entry, in order; each problem of the file is one message ("RemoteVariableInfos[3].Type:
    // ..."). An entry with a problem in its identity or type is left out; one whose Name differs from its Type
    // is kept under its Type's name, as the authoring tool would rename it.
    static RemoteVariableInfoSO Parse(const nlohmann::json& asset, std::vector<std::string>& problems);
    // The shared copy of the game's content; problems are logged. Empty when the file is missing.
    static std::shared_ptr<const RemoteVariableInfoSO> Load(engine::Resources& resources);

    std::vector<RemoteVariableInfo> _remoteVariableInfos;
};

}  // namespace game
