// A variable missing from the asset, or declared with another type than its reader's, makes the read fail at
// run time; here it fails the content check instead.
#include "game/tools/RemoteVariableRules.h"

#include <map>
#include <set>

namespace game {
using nlohmann::json;

// Compares the asset's list of remote variables with a fixed table of names and the value type
// each is read as, turning every mismatch it finds into a message. The list is walked first, to
// judge each entry and note which names it declares; the table is walked afterwards, to report the
// names that never turned up. A bad entry does not stop the walk, so one run can report many
// problems, and an empty result means the asset passed. Only a missing or non-array list ends the
// check at once.
const std::vector<RemoteVariableRules::Variable>& RemoteVariableRules::Table() {
    static const std::vector<Variable> table = {
        {0, "open_ad_on_off", "BooleanValue"},
        {1, "inter_ad_on_off", "BooleanValue"},
        {2, "mrec_ad_on_off", "BooleanValue"},
        {3, "banner_ad_on_off", "BooleanValue"},
        {4, "native_ad_on_off", "BooleanValue"},
        {5, "offline_play_on_off", "BooleanValue"},
        {100, "inter_ad_capping_time", "LongValue"},
        {101, "open_ad_capping_time", "LongValue"},
        {102, "time_pause_to_show_AOA", "LongValue"},
        {103, "level_show_rate", "LongValue"},
        {104, "time_refresh_banner", "LongValue"},
        {1000, "OPEN_AD_UNIT_ID", "StringValue"},
        {1001, "OPEN_AD_UNIT_ID_IOS", ""},
        {1002, "NATIVE_AD_UNIT_ID", "StringValue"},
        {1003, "NATIVE_AD_UNIT_ID_IOS", ""},
        {1004, "MREC_AD_UNIT_ID", "StringValue"},
        {1005, "MREC_AD_UNIT_ID_IOS", ""},
        {1006, "INTER_IMAGE_AD_UNIT_ID", "StringValue"},
        {1007, "BANNER_AD_UNIT_ID_COLLAPSIBLE", "StringValue"},
        {1008, "BANNER_AD_UNIT_ID_NORMAL", ""},
        {1009, "collapsible_ad_on_off", "BooleanValue"},
    };
    return table;
}

std::vector<std::string> RemoteVariableRules::Check(const json& asset) {
    std::vector<std::string> out;
    const json* list =
        asset.is_object() && asset.contains("RemoteVariableInfos") ? &asset["RemoteVariableInfos"] : nullptr;
    if (!list || !list->is_array()) {
        out.push_back("RemoteVariableInfos: expected the list of variables");
        return out;
    }
    // Neither the keys nor the pointers own anything: they refer to string literals and to the
    // static table, which outlive this map.
    std::map<std::string_view, const Variable*> byName;
    for (const Variable& v : Table()) byName[v.name] = &v;
    // Doubles as the list of accepted kinds: a TypeVariable without an entry here is rejected.
    const std::map<std::string, std::string> defaultField = {{"BooleanValue", "DefaultValueBoolean"},
                                                             {"DoubleValue", "DefaultValueDouble"},
                                                             {"LongValue", "DefaultValueLong"},
                                                             {"StringValue", "DefaultValueString"}};
    std::set<std::string> declared;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = "RemoteVariableInfos[" + std::to_string(i) + "]";
        const json& entry = (*list)[i];
        // Reports the problem itself and returns nothing, so callers just skip what depends on the
        // missing text. An entry that is no object fails here too, once per key.
        auto text = [&](const char* key) -> std::optional<std::string> {
            if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
                out.push_back(at + "." + key + ": expected a text");
                return std::nullopt;
            }
            return entry[key].get<std::string>();
        };
        // All three texts are read before the first early exit, so an entry lacking several of
        // them gets a message for each.
        auto type = text("Type");
        auto name = text("Name");
        auto kind = text("TypeVariable");
        if (!type) continue;
        auto known = byName.find(*type);
        if (known == byName.end()) {
            out.push_back(at + ".Type: \"" + *type + "\" is no remote variable");
            continue;
        }
        // Noted before the kind is judged, so an entry with a faulty TypeVariable still counts as
        // declared and is not reported again as missing at the end.
        if (!declared.insert(*type).second) out.push_back(at + ".Type: \"" + *type + "\" is declared twice");
        if (name && *name != *type)
            out.push_back(at + ".Name: \"" + *name + "\" must equal its Type \"" + *type + "\"");
        if (!kind) continue;
        auto field = defaultField.find(*kind);
        if (field == defaultField.end()) {
            out.push_back(at + ".TypeVariable: \"" + *kind +
                          "\" is not BooleanValue, DoubleValue, LongValue or StringValue");
            continue;
        }
        const std::string_view readAs = known->second->readAs;
        // A name without a reader's type may be declared as any of the four kinds. The default
        // below is checked against the declared kind, not the expected one, so a wrong kind and a
        // bad default are separate messages.
        if (!readAs.empty() && readAs != *kind)
            out.push_back(at + ".TypeVariable: " + *type + " is read as " + std::string(readAs) +
                          ", declared " + *kind);
        const json* value = entry.contains(field->second) ? &entry[field->second] : nullptr;
        // A DoubleValue accepts 30 as well as 30.5, but a LongValue needs a JSON integer: 30 fits,
        // 30.0 does not.
        const bool fits = value && ((*kind == "BooleanValue" && value->is_boolean()) ||
                                    (*kind == "DoubleValue" && value->is_number()) ||
                                    (*kind == "LongValue" && value->is_number_integer()) ||
                                    (*kind == "StringValue" && value->is_string()));
        if (!fits)
            out.push_back(at + "." + field->second + ": the default of a " + *kind +
                          " is missing or mistyped");
    }
    for (const Variable& v : Table())
        if (!declared.count(std::string(v.name)))
            out.push_back("RemoteVariableInfos: " + std::string(v.name) + " is not declared" +
                          (v.readAs.empty() ? "" : " (the game reads it as " + std::string(v.readAs) + ")"));
    return out;
}

}  // namespace game
