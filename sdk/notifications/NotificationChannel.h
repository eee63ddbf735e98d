// A channel the game posts its notifications on: the player can silence it as a whole in the system settings.
#pragma once
#include <string>

namespace sdk {

enum class Importance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

}  // namespace sdk
