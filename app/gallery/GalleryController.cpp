// Turning follows the same rule as the game's model view: the pointer axes, about the world's up and right
// axes, skipped while two fingers are down (a pinch is zooming then).
#include "app/gallery/GalleryController.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/HapticsPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace app::gallery {

// Input becomes changes to the models, camera and popup, through pointers that the scene builder
// fills in and that are tested for null before use. OnDrag turns the models with fewer than two
// touches and Update zooms with exactly two, so one gesture never does both.
void GalleryController::OnPlay() {
    ++plays;
    if (counter) counter->text = "Played " + std::to_string(plays) + (plays == 1 ? " time" : " times");
    if (confetti) confetti->Play();
    if (effects && world().hasResources()) effects->PlayOneShot(engine::AudioClip::Load(world().resources(), "Sounds/Click"));
    if (auto* haptics = engine::HapticsPlayer::Of(world())) haptics->Play(engine::HapticPreset::Success);
}

void GalleryController::ShowPopup(bool show) {
    if (!popup) return;
    if (show) popup->SetActive(true);
    if (auto* animator = popup->GetComponent<engine::Animator>()) animator->SetBool("isShow", show);
    // The popup stays active for 0.2 s after the animator is told to hide it, so that the 0.18 s
    // transition bound in BuildPopup can finish.
    if (!show) Invoke([this] { popup->SetActive(false); }, 0.2, true);
}

void GalleryController::OnDrag(engine::PointerEvent&) {
    const engine::Input& input = engine::Input::For(world());
    if (input.touchCount() >= 2) return;
    const float dx = input.GetAxis("Mouse X"), dy = input.GetAxis("Mouse Y");
    // About 4.01 per axis unit, so an axis value of 10 gives a turn of about 40.
    constexpr float kDegreesPerUnit = 230.0f * 0.017453292f;
    for (engine::Node* model : models) {
        if (!model) continue;
        // Taken as a copy, so both turns use the same pivot and the model spins in place.
        const glm::vec3 centre = model->position();
        model->RotateAround(centre, glm::vec3(0, 1, 0), -dx * kDegreesPerUnit);
        model->RotateAround(centre, glm::vec3(1, 0, 0), dy * kDegreesPerUnit);
    }
}

void GalleryController::Update() {
    const engine::Input& input = engine::Input::For(world());
    if (!camera || input.touchCount() != 2) return;
    const engine::Touch& a = input.GetTouch(0);
    const engine::Touch& b = input.GetTouch(1);
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = glm::distance(a.position, b.position);
    // Fingers moving by (5, 0) and (-5, 0) differ by 10, which gives a change of 1; closing
    // fingers widen the view by it, spreading ones narrow it.
    const float change = glm::length(a.deltaPosition - b.deltaPosition) * 0.1f;
    if (now == before) return;
    camera->fieldOfView = std::clamp(camera->fieldOfView + (before > now ? change : -change), 10.0f, 60.0f);
    // Set without notifying, or the slider's own callback would write the field of view again.
    if (fovSlider) fovSlider->SetValueWithoutNotify(camera->fieldOfView);
}

}  // namespace app::gallery
