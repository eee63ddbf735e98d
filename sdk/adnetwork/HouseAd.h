// What a test ad shows: one of our own models, its picture and its name.
#pragma once
#include <memory>
#include <string>

namespace sdk {

struct HouseAd {
    std::string name;     // "USA flag"
    std::string picture;  // sprite resource path; empty: the ad draws a plain card
    // Keeps the picture ready to draw from the load until the last copy of the ad is gone (a ready ad, a
    // placed view's content), so that showing it decodes nothing; empty where nothing draws.
    std::shared_ptr<const void> pictureHold;
};

}  // namespace sdk
