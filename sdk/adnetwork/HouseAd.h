// What a test ad shows: one of our own models, its picture and its name.
#pragma once
#include <string>

namespace sdk {

struct HouseAd {
    std::string name;     // "USA flag"
    std::string picture;  // sprite resource path; empty: the ad draws a plain card
};

}  // namespace sdk
