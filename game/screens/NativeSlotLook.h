// The placeholder of a native-ad slot in a list, while no ad fills it: "Sponsored" over three bobbing dots
// while the ad may still come, then a calm resting face (a soft mosaic of dots) once none will, or after a
// few seconds, so that an empty slot reads as a quiet tile and not as something stuck. It only draws: the
// slot's own component requests the ad and fills it, as before.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class NativeAdsUI;

class NativeSlotLook : public engine::Component {
  public:
    engine::Ref<NativeAdsUI> slot;
    engine::Ref<engine::Node> waiting;  // in the placeholder: the bobbing dots and their caption
    engine::Ref<engine::Node> resting;  // in the placeholder: the quiet face

    static constexpr double kWaitSeconds = 4.0;  // real seconds the dots bob before the slot rests

    void OnEnable() override;
    void Update() override;

    bool isResting() const { return resting_.value_or(false); }

  private:
    double shownAt_ = 0.0;
    std::optional<bool> resting_;
};

}  // namespace game
