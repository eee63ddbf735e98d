// Settings of the build for the store: this application's identifier and the store's addresses.
#pragma once

namespace game::store {

inline constexpr const char* kApplicationId = "com.mosaic3d.colour";
inline constexpr const char* kWebHost = "play.google.com";   // the web details page: https://HOST/store/apps/details?id=ID
inline constexpr const char* kAppScheme = "market";          // the store application: market://details?id=ID

const char* WebDetailsUrl();     // the web details page of this application
const char* MarketDetailsUrl();  // the store application's details page of this application

}  // namespace game::store
