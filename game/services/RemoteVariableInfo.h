// One remote variable: its identifier and value type, the authored default and the current value. Only the
// fields of its own type are used. The current value is loaded from and stored under "RemoteVariable_" + name.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/services/EnumRemoteVarible.h"
#include "game/services/EnumVariable.h"

namespace engine {
class SaveStore;
}
namespace sdk {
class ConfigValue;
}

namespace game {

class RemoteVariableInfo {
public:
    static constexpr const char* kKeyPrefix = "RemoteVariable_";
    enum class Origin { Default, Stored, Fetched };   // where the current value came from

    std::string Name;
    EnumRemoteVarible Type = EnumRemoteVarible::open_ad_on_off;
    EnumVariable TypeVariable = EnumVariable::BooleanValue;
    bool DefaultValueBoolean = false;
    double DefaultValueDouble = 0.0;
    int64_t DefaultValueLong = 0;
    std::string DefaultValueString;
    bool ValueBoolean = false;
    double ValueDouble = 0.0;
    int64_t ValueLong = 0;
    std::string ValueString;
    Origin origin = Origin::Default;

    std::string SaveKey() const { return kKeyPrefix + Name; }
    void LoadData(const engine::SaveStore* saves);   // stored value, else the default
    void SaveData(engine::SaveStore* saves) const;
    // The remote value read as this variable's type; false (value kept, error logged) when it does not fit.
    bool SetValue(const sdk::ConfigValue& configValue);
    bool SetValueText(const std::string& text);       // the same from a value in text form
    RemoteValue GetValue() const;                     // the current value, boxed
    RemoteValue DefaultValue() const;
    std::string DefaultText() const;                  // the default as the backend's defaults map holds it
    static std::string ToText(const RemoteValue& value);
};

std::string_view NameOf(RemoteVariableInfo::Origin origin);   // "default", "stored", "fetched"

}  // namespace game
