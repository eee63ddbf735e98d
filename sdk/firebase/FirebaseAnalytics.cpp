// The backend refuses an empty event name; so do we, loudly, rather than send a line no report can group.
#include "sdk/firebase/FirebaseAnalytics.h"

#include <stdexcept>

#include "sdk/telemetry/EventStream.h"

namespace sdk {

void FirebaseAnalytics::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    if (name.empty()) throw std::invalid_argument("an analytics event needs a name");
    stream_.Append("firebase", "event", name, parameters.is_object() ? parameters : nlohmann::ordered_json::object());
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (name.empty()) throw std::invalid_argument("a user property needs a name");
    userProperties_[name] = value;
    stream_.Append("firebase", "user_property", name, {{"value", value}});
}

}  // namespace sdk
