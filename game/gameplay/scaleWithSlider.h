// The field of view from a slider: while play is paused the rig camera takes the slider's last value.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Event.h"

namespace engine {
class Slider;
}

namespace game {

class scaleWithSlider : public engine::Component {
public:
    float scale = 60.0f;                  // the field of view to apply; authored start value
    engine::Ref<engine::Slider> slider;

    void SetSlider(float value);          // slider value and scale := value
    void sliderCallBack(float value);     // scale := value

    // Enabled: the slider goes to its maximum, then its changes are copied into scale.
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;               // paused play: the rig camera's field of view := scale

private:
    void StopListening();

    engine::ValueEvent<float>::Subscription listener_ = 0;
    engine::Ref<engine::Slider> listened_;
};

}  // namespace game
