// A stored value of the wrong type (an older build, a hand-edited save) reads as the default, logged by the
// save store; it is overwritten only by the next successful fetch.
#include "game/services/RemoteVariableInfo.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "sdk/firebase/ConfigValue.h"

namespace game {

// Moves one variable's value between its forms: the save store, the service's answer, the boxed
// RemoteValue and text. TypeVariable picks the one value and default a method touches, so a new
// kind needs a case in each switch over it. LoadData fills the current value first, SetValue may
// replace it later, and SaveData writes whatever it then holds. The origin follows along: LoadData
// sets it to Stored or Default, an accepted SetValue to Fetched.
std::string_view NameOf(RemoteVariableInfo::Origin origin) {
    switch (origin) {
        case RemoteVariableInfo::Origin::Default: return "default";
        case RemoteVariableInfo::Origin::Stored: return "stored";
        case RemoteVariableInfo::Origin::Fetched: return "fetched";
    }
    return "default";
}

// Looks for the key before loading, so that origin tells a stored value from a default even when
// the two are equal. A null store counts as nothing stored. Name must be set first, because the
// key is built from it: inter_ad_capping_time is looked up as
// RemoteVariable_inter_ad_capping_time.
void RemoteVariableInfo::LoadData(const engine::SaveStore* saves) {
    const std::string key = SaveKey();
    const bool stored = saves && saves->KeyExists(key);
    origin = stored ? Origin::Stored : Origin::Default;
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            ValueBoolean = stored ? saves->Load<bool>(key, DefaultValueBoolean) : DefaultValueBoolean;
            break;
        case EnumVariable::DoubleValue:
            ValueDouble = stored ? saves->Load<double>(key, DefaultValueDouble) : DefaultValueDouble;
            break;
        case EnumVariable::LongValue:
            ValueLong = stored ? saves->Load<int64_t>(key, DefaultValueLong) : DefaultValueLong;
            break;
        case EnumVariable::StringValue:
            ValueString = stored ? saves->Load<std::string>(key, DefaultValueString) : DefaultValueString;
            break;
    }
}

// Writes the current value even when it is still the default; a later LoadData from that store
// then finds the key and sets origin to Stored.
void RemoteVariableInfo::SaveData(engine::SaveStore* saves) const {
    if (!saves) return;
    const std::string key = SaveKey();
    switch (TypeVariable) {
        case EnumVariable::BooleanValue: saves->Save(key, ValueBoolean); break;
        case EnumVariable::DoubleValue: saves->Save(key, ValueDouble); break;
        case EnumVariable::LongValue: saves->Save(key, ValueLong); break;
        case EnumVariable::StringValue: saves->Save(key, ValueString); break;
    }
}

// Assigns only after the typed read succeeded, so a refused value leaves both the current value
// and origin alone: a LongValue at 30 stays 30, and the message ends in "the value stays 30". A
// StringValue takes any text. Nothing is stored here; that takes a separate SaveData.
bool RemoteVariableInfo::SetValue(const sdk::ConfigValue& configValue) {
    bool fits = true;
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            if (auto v = configValue.BooleanValue()) ValueBoolean = *v;
            else fits = false;
            break;
        case EnumVariable::DoubleValue:
            if (auto v = configValue.DoubleValue()) ValueDouble = *v;
            else fits = false;
            break;
        case EnumVariable::LongValue:
            if (auto v = configValue.LongValue()) ValueLong = *v;
            else fits = false;
            break;
        case EnumVariable::StringValue: ValueString = configValue.StringValue(); break;
    }
    if (!fits) {
        engine::Log::Error("remote variable " + Name + ": \"" + configValue.StringValue() + "\" is no " +
                           std::string(NameOf(TypeVariable)) + "; the value stays " + ToText(GetValue()));
        return false;
    }
    origin = Origin::Fetched;
    return true;
}

// Wraps the text as a value of Remote source, so it meets the same type check as a fetched one
// and, if accepted, also ends as Fetched.
bool RemoteVariableInfo::SetValueText(const std::string& text) {
    return SetValue(sdk::ConfigValue(text, sdk::ConfigValue::Source::Remote));
}

RemoteValue RemoteVariableInfo::GetValue() const {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue: return ValueBoolean;
        case EnumVariable::DoubleValue: return ValueDouble;
        case EnumVariable::LongValue: return ValueLong;
        case EnumVariable::StringValue: return ValueString;
    }
    return ValueBoolean;
}

RemoteValue RemoteVariableInfo::DefaultValue() const {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue: return DefaultValueBoolean;
        case EnumVariable::DoubleValue: return DefaultValueDouble;
        case EnumVariable::LongValue: return DefaultValueLong;
        case EnumVariable::StringValue: return DefaultValueString;
    }
    return DefaultValueBoolean;
}

std::string RemoteVariableInfo::DefaultText() const { return ToText(DefaultValue()); }

std::string RemoteVariableInfo::ToText(const RemoteValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const int64_t* l = std::get_if<int64_t>(&value)) return std::to_string(*l);
    if (const double* d = std::get_if<double>(&value)) {
        char buf[32];
        // to_chars writes the shortest text that reads back as the same double, so 0.5 gives 0.5
        // where std::to_string would give 0.500000. The buffer of 32 characters has room for any
        // double in this form.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        return ec == std::errc() ? std::string(buf, end) : "0";
    }
    return std::get<std::string>(value);
}

}  // namespace game
