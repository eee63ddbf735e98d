// Analytics events with named parameters, and user properties, written to the run's event stream.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

class EventStream;

class FirebaseAnalytics {
public:
    explicit FirebaseAnalytics(EventStream& stream) : stream_(stream) {}

    // `parameters`: an object of texts and numbers, in the order they are sent.
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());
    void SetUserProperty(const std::string& name, const std::string& value);
    const nlohmann::ordered_json& userProperties() const { return userProperties_; }

private:
    EventStream& stream_;
    nlohmann::ordered_json userProperties_ = nlohmann::ordered_json::object();
};

}  // namespace sdk
