// A template is taken whole or not at all: one malformed parameter rejects it, so a half-written answer never
// changes some values and not others.
#include "sdk/firebase/RemoteConfigTemplate.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJsonReader.h"

namespace sdk {

std::optional<std::map<std::string, std::string>> RemoteConfigTemplate::Parse(std::string_view body,
                                                                               std::string& error) {
    std::string reason;
    const std::optional<nlohmann::json> parsed =
        engine::BoundedJsonReader::Parse(body, engine::BoundedJsonReader::kRemote, &reason);
    if (!parsed || !parsed->is_object()) {
        error = parsed ? "the answer is not a JSON object" : "the answer is " + reason;
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    const auto params = doc.find("parameters");
    if (params == doc.end() || !params->is_object()) {
        error = "the template has no \"parameters\" object";
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    for (const auto& [name, param] : params->items()) {
        // Named in the capture: not every compiler lets a lambda capture a structured binding.
        const auto fail = [&, &paramName = name](const std::string& why) {
            error = "parameter \"" + paramName + "\": " + why;
            return std::nullopt;
        };
        if (!param.is_object()) return fail("expected an object");
        const auto type = param.find("valueType");
        if (type != param.end() &&
            (!type->is_string() || (*type != "BOOLEAN" && *type != "NUMBER" && *type != "STRING" && *type != "JSON")))
            return fail("unknown valueType");
        const auto def = param.find("defaultValue");
        if (def == param.end()) continue;
        if (!def->is_object()) return fail("\"defaultValue\" is not an object");
        if (def->value("useInAppDefault", false) == true) continue;
        const auto value = def->find("value");
        if (value == def->end() || !value->is_string()) return fail("\"defaultValue.value\" is not a text");
        out[name] = value->get<std::string>();
    }
    return out;
}

}  // namespace sdk
