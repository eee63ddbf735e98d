// A marker on views that sit above the banner; showing or hiding them changes nothing about the banner.
#pragma once
#include "engine/core/Component.h"

namespace game {

class BannerAdsLoader : public engine::Component {};

}  // namespace game
