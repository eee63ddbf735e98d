// The content validator holds the authoring rules; here a bad entry is only kept out of the reminders.
#include "game/engagement/NotificationConfig.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

// Load returns through here on every path, so its callers get an empty config on bad input and
// never a null pointer. The result is const, so those who share it cannot change the texts.
std::shared_ptr<const NotificationConfig> NotificationConfig::FromContents(std::vector<NotiContent> contents) {
    auto config = std::make_shared<NotificationConfig>();
    config->_notiContents = std::move(contents);
    return config;
}

std::shared_ptr<const NotificationConfig> NotificationConfig::Load(const engine::Resources& resources) {
    std::vector<NotiContent> contents;
    const std::optional<nlohmann::json> doc = resources.LoadJson(kResourcePath);
    // `list` points into `doc`, so `doc` has to outlive the loop below. It is null when the root
    // is not an object or lacks the key.
    const nlohmann::json* list = doc && doc->is_object() && doc->contains("NotiContents") ? &(*doc)["NotiContents"]
                                                                                         : nullptr;
    if (!list || !list->is_array()) {
        // A document that did not load adds no message here; only one that loaded with the wrong
        // shape is reported.
        if (doc) engine::Log::Error(std::string(kResourcePath) + ": expected a \"NotiContents\" list");
        return FromContents({});
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        // The order of the checks matters: operator[] on a const json object requires the key to
        // exist, so `contains` has to come first. An empty string passes. If the second of three
        // entries lacks "Des", the log names entry 1, counted from 0, and the other two are kept.
        const bool ok = entry.is_object() && entry.contains("Tittle") && entry["Tittle"].is_string() &&
                        entry.contains("Des") && entry["Des"].is_string();
        if (!ok) {
            engine::Log::Error(std::string(kResourcePath) + ": entry " + std::to_string(i) +
                               " needs a \"Tittle\" and a \"Des\" text; it is skipped");
            continue;
        }
        contents.push_back({entry["Tittle"].get<std::string>(), entry["Des"].get<std::string>()});
    }
    return FromContents(std::move(contents));
}

}  // namespace game
