// The template of the services object ("Services"): the service components it carries, in order, with their
// authored values.
//   {"components": [{"type": "FirebaseManager"},
//                   {"type": "RemoteConfigControl", "_remoteVariableInfoSO": "Data/RemoteVariableInfoSO"}, ...]}
// An unknown component or a missing template is reported; the built-in list stands in for a missing one.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Node;
class Resources;
}  // namespace engine
namespace sdk {
class Sdk;
}

namespace game {

class ServicesTemplate {
public:
    static nlohmann::json BuiltIn();   // the same list as the shipped template
    static void Build(engine::Node& node, const nlohmann::json& layout, sdk::Sdk& sdk, engine::Resources* resources);
};

}  // namespace game
