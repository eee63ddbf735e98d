// The template format the mobile backend exports and accepts:
//   {"parameters": {NAME: {"defaultValue": {"value": "..."}, "valueType": "BOOLEAN"|"NUMBER"|"STRING"}},
//    "version": {...}}
// A parameter whose default says {"useInAppDefault": true} has no server value.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class RemoteConfigTemplate {
public:
    // The server value of each parameter, as text; null with `error` set when the body is no such template.
    static std::optional<std::map<std::string, std::string>> Parse(std::string_view body, std::string& error);
};

}  // namespace sdk
