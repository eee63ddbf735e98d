// The slider only takes effect while play is paused. At the first enable the listener is added after the
// slider is moved to its maximum, so `scale` keeps its start value until the slider moves.
#include "game/gameplay/scaleWithSlider.h"

#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/GamePlayController.h"

namespace game {

void scaleWithSlider::SetSlider(float value) {
    if (engine::Slider* s = slider.get()) s->SetValue(value);
    scale = value;
}

void scaleWithSlider::sliderCallBack(float value) { scale = value; }

void scaleWithSlider::OnEnable() {
    engine::Slider* s = slider.get();
    if (!s) return;
    s->SetValue(s->maxValue());
    // The listener stays from the first enable on: a later enable's move to the maximum reaches `scale`,
    // and enabling again adds no second copy.
    if (listened_.get() == s) return;
    StopListening();
    listener_ = s->onValueChanged.Subscribe([this](float value) { sliderCallBack(value); });
    listened_ = s;
}

void scaleWithSlider::OnDestroy() { StopListening(); }

void scaleWithSlider::StopListening() {
    if (engine::Slider* s = listened_.get()) s->onValueChanged.Unsubscribe(listener_);
    listened_ = engine::Ref<engine::Slider>();
    listener_ = 0;
}

void scaleWithSlider::Update() {
    const GamePlayController* controller = GamePlayController::I();
    if (!controller || !controller->isPause) return;
    const CameraFollow* rig = controller->_cameraFollow.get();
    if (engine::Camera* camera = rig ? rig->Camera.get() : nullptr) camera->fieldOfView = scale;
}

}  // namespace game
