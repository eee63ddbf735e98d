// The ad formats the facade prepares once the mediation service is ready, as flags that combine.
#pragma once

namespace game {

enum class TypeAds : int {
    None = 0,
    Banner = 1,
    Inters = 2,
    Rewarded = 4,
    Mrec = 8,
    AOA = 16,  // no effect in the facade: the app-open ad is AdMob's
};

constexpr TypeAds operator|(TypeAds a, TypeAds b) { return TypeAds(int(a) | int(b)); }
constexpr bool HasFlag(TypeAds set, TypeAds flag) { return (int(set) & int(flag)) != 0; }

}  // namespace game
