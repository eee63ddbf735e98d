// Haptic first, then the click sound, as every consent control plays them.
#include "game/ads/ButtonPrivacyOption.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/ads/GoogleMobileAdsController.h"
#include "game/audio/Feedback.h"

namespace game {

void ButtonPrivacyOption::Awake() {
    if (!_btn) _btn = engine::Ref<engine::Button>(node()->GetComponent<engine::Button>());
    if (engine::Button* button = _btn.get()) button->onClick.Subscribe([this] { OnClick(); });
}

void ButtonPrivacyOption::OnClick() {
    if (GoogleMobileAdsController* controller = GoogleMobileAdsController::Instance()) controller->OpenPrivacyOptions();
    Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
    Feedback::ClickSound();
}

}  // namespace game
