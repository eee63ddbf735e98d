// A native-ad slot in a selection list. The native ads are not loaded yet: a slot shows its loading
// placeholder, the view the ads side fills once an ad has arrived.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace game {

class NativeAdsUI : public engine::Component {
  public:
    engine::Ref<engine::Node> loading;  // the placeholder shown until an ad arrives
    bool isLoaded = false;
};

}  // namespace game
