// The reminder texts, authored in "Data/NotificationConfig" ({"NotiContents": [{"Tittle", "Des"}, ...]}).
// An entry without a title or a text is skipped with an error; a missing or malformed file gives no texts.
#pragma once
#include <memory>
#include <vector>

#include "game/engagement/NotiContent.h"

namespace engine {
class Resources;
}

namespace game {

class NotificationConfig {
public:
    static constexpr const char* kResourcePath = "Data/NotificationConfig";

    static std::shared_ptr<const NotificationConfig> Load(const engine::Resources& resources);
    static std::shared_ptr<const NotificationConfig> FromContents(std::vector<NotiContent> contents);

    const std::vector<NotiContent>& NotiContents() const { return _notiContents; }

private:
    std::vector<NotiContent> _notiContents;
};

}  // namespace game
