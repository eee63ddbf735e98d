// Built once from the settings above, so that every caller opens the same address.
#include "game/engagement/StoreSettings.h"

#include <string>

namespace game::store {

const char* WebDetailsUrl() {
    static const std::string url = std::string("https://") + kWebHost + "/store/apps/details?id=" + kApplicationId;
    return url.c_str();
}

const char* MarketDetailsUrl() {
    static const std::string url = std::string(kAppScheme) + "://details?id=" + kApplicationId;
    return url.c_str();
}

}  // namespace game::store
