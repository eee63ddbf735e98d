// The gallery's behaviour: the full-screen touch surface behind the UI turns both models with a drag and
// zooms with a pinch (field of view 10..60), the slider sets the field of view, the play button counts taps
// with confetti, a sound and a haptic, and the settings button opens a popup.
#pragma once
#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"

namespace engine {
class AudioSource;
class Camera;
class Label;
class Node;
class ParticleEffect;
class Slider;
}  // namespace engine

namespace app::gallery {

class GalleryController : public engine::Component, public engine::PointerHandler {
public:
    engine::Camera* camera = nullptr;
    engine::Node* models[2] = {nullptr, nullptr};
    engine::Slider* fovSlider = nullptr;
    engine::Label* counter = nullptr;
    engine::ParticleEffect* confetti = nullptr;
    engine::AudioSource* effects = nullptr;
    engine::Node* popup = nullptr;
    int plays = 0;

    void OnPlay();
    void ShowPopup(bool show);

    bool HandlesDrag() const override { return true; }
    void OnDrag(engine::PointerEvent& e) override;
    void Update() override;
};

}  // namespace app::gallery
