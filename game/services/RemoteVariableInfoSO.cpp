// A mistake in the file costs only the entry it is in: the rest of the variables still load.
#include "game/services/RemoteVariableInfoSO.h"

#include <map>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {
using nlohmann::json;

// Turns the authored JSON into the list of variables, gathering messages instead of stopping at
// the first mistake. Parse checks an entry's identity, then its kind, then its default; a failure
// in the first two can drop the entry, while a bad default is only reported. After the list it
// also reports the known variables that no entry declared. Parse itself logs nothing: Load runs it
// on the game's content and logs what was gathered, prefixed with the path.
RemoteVariableInfoSO RemoteVariableInfoSO::Parse(const json& asset, std::vector<std::string>& problems) {
    RemoteVariableInfoSO out;
    const json* list =
        asset.is_object() && asset.contains("RemoteVariableInfos") ? &asset["RemoteVariableInfos"] : nullptr;
    if (!list || !list->is_array()) {
        problems.push_back("RemoteVariableInfos: expected the list of variables");
        return out;
    }
    // Needs a row for every kind that EnumVariableFromName can answer, since the at() below throws
    // for one that is not here.
    static const std::map<EnumVariable, const char*> defaultField = {
        {EnumVariable::BooleanValue, "DefaultValueBoolean"},
        {EnumVariable::DoubleValue, "DefaultValueDouble"},
        {EnumVariable::LongValue, "DefaultValueLong"},
        {EnumVariable::StringValue, "DefaultValueString"}};
    std::set<EnumRemoteVarible> declared;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = "RemoteVariableInfos[" + std::to_string(i) + "]";
        const json& entry = (*list)[i];
        auto text = [&](const char* key) -> std::optional<std::string> {
            if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
                problems.push_back(at + "." + key + ": expected a text");
                return std::nullopt;
            }
            return entry[key].get<std::string>();
        };
        // All three texts are read before the first check can skip the entry, so an entry lacking
        // several of them gets a message for each in one pass.
        auto typeName = text("Type");
        auto name = text("Name");
        auto kindName = text("TypeVariable");
        if (!typeName) continue;
        auto type = EnumRemoteVaribleFromName(*typeName);
        if (!type) {
            problems.push_back(at + ".Type: \"" + *typeName + "\" is no remote variable");
            continue;
        }
        // The type is marked as declared before its kind is looked at. The first entry therefore
        // claims it even if it is then dropped for its TypeVariable: a second one is still refused
        // as a duplicate, and the closing loop does not report the type as undeclared on top.
        if (!declared.insert(*type).second) {
            problems.push_back(at + ".Type: \"" + *typeName + "\" is declared twice");
            continue;
        }
        if (name && *name != *typeName)
            problems.push_back(at + ".Name: \"" + *name + "\" must equal its Type \"" + *typeName + "\"");
        if (!kindName) continue;
        auto kind = EnumVariableFromName(*kindName);
        if (!kind) {
            problems.push_back(at + ".TypeVariable: \"" + *kindName +
                               "\" is not BooleanValue, DoubleValue, LongValue or StringValue");
            continue;
        }
        RemoteVariableInfo info;
        info.Name = *typeName;
        info.Type = *type;
        info.TypeVariable = *kind;
        const char* field = defaultField.at(*kind);
        const json* value = entry.contains(field) ? &entry[field] : nullptr;
        bool fits = value != nullptr;
        // A double takes any JSON number, so 30 is accepted and becomes 30.0. A long takes
        // integers only: 30 fits, while 30.0 is held by the JSON library as a floating-point
        // number and is refused.
        if (fits) switch (*kind) {
                case EnumVariable::BooleanValue:
                    fits = value->is_boolean();
                    if (fits) info.DefaultValueBoolean = value->get<bool>();
                    break;
                case EnumVariable::DoubleValue:
                    fits = value->is_number();
                    if (fits) info.DefaultValueDouble = value->get<double>();
                    break;
                case EnumVariable::LongValue:
                    fits = value->is_number_integer();
                    if (fits) info.DefaultValueLong = value->get<int64_t>();
                    break;
                case EnumVariable::StringValue:
                    fits = value->is_string();
                    if (fits) info.DefaultValueString = value->get<std::string>();
                    break;
            }
        // The entry is kept all the same, with the initial default of its member: false for a
        // boolean, 0 for a number.
        if (!fits)
            problems.push_back(at + "." + field + ": the default of a " + *kindName + " is missing or mistyped");
        out._remoteVariableInfos.push_back(std::move(info));
    }
    for (EnumRemoteVarible v : AllRemoteVaribles())
        if (!declared.count(v))
            problems.push_back("RemoteVariableInfos: " + std::string(NameOf(v)) + " is not declared");
    return out;
}

std::shared_ptr<const RemoteVariableInfoSO> RemoteVariableInfoSO::Load(engine::Resources& resources) {
    return resources.Get<RemoteVariableInfoSO>(
        kResourcePath, [](const engine::Resources& r, std::string_view path) {
            auto content = r.LoadJson(path);
            std::vector<std::string> problems;
            // Without content the loader still makes an asset, one with no variables, rather than
            // answering null.
            auto asset = std::make_shared<RemoteVariableInfoSO>(
                content ? Parse(*content, problems) : RemoteVariableInfoSO{});
            if (!content) problems.push_back("missing or not JSON");
            for (const std::string& p : problems) engine::Log::Error(std::string(path) + ": " + p);
            return std::shared_ptr<const RemoteVariableInfoSO>(asset);
        });
}

}  // namespace game
