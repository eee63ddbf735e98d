// Each switch gives the feedback of its new state: a click is heard only with sound on, a haptic is felt only
// with vibration on.
#include "game/audio/PopupSetting.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/audio/Feedback.h"
#include "game/audio/SettingController.h"
#include "game/audio/SoundController.h"

namespace game {
namespace {

// Runs the settings popup on top of SoundController, which holds the real state of the three
// switches. Awake wires the buttons, OnEnable redraws the "off" overlays from the controller, and
// each handler flips one switch, updates its overlay and stores the value. Where the feedback sits
// in a handler, before or after the flip, decides whether the old or the new state governs it.
void ClickIfSoundOn(SoundController* sound) {
    if (sound && sound->IsSoundOn()) sound->PlayOneShot(SoundType::Click, 1.0f);
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.get()) n->SetActive(shown);
}

}  // namespace

void PopupSetting::Awake() {
    // Keeps each button together with its subscription id so that OnDestroy can undo it; the
    // handlers capture this and must not stay subscribed after the popup is gone. Unset buttons
    // are skipped.
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get()) wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(btnMusic, [this] { OnOffMusic(); });
    wire(btnSound, [this] { OnOffSound(); });
    wire(btnVibration, [this] { OnOffVibration(); });
    // HidePopupSetting also resumes auto-fill and unlocks play, which hiding this node alone does
    // not do.
    wire(btnClose, [this] {
        if (game::SettingController* settings = settingController.get()) settings->HidePopupSetting();
        else node()->SetActive(false);
    });
}

void PopupSetting::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

void PopupSetting::OnEnable() {
    SetShown(_blockClickAdsNative, true);
    OnInit();
}

void PopupSetting::OnDisable() { SetShown(_blockClickAdsNative, false); }

// With no sound controller the overlays are hidden, so the switches look on.
void PopupSetting::OnInit() {
    SoundController* sound = SoundController::I();
    SetShown(_tonggleOffMusic, sound && !sound->IsMusicOn());
    SetShown(_tonggleOffSound, sound && !sound->IsSoundOn());
    SetShown(_tonggleOffVibration, sound && !sound->IsVibrationOn());
}

void PopupSetting::OnOffMusic() {
    SoundController* sound = SoundController::I();
    Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
    ClickIfSoundOn(sound);
    if (!sound) return;
    // The new state is the opposite of the current one: with music on, on becomes false, the
    // overlay is shown and SetMusicOn(false) stops the source.
    const bool on = !sound->IsMusicOn();
    SetShown(_tonggleOffMusic, !on);
    sound->SetMusicOn(on);
    // SettingController::OnEnable loads the switches under these same literal keys.
    if (world().hasSaves()) world().saves().Save("music", on);
}

void PopupSetting::OnOffSound() {
    SoundController* sound = SoundController::I();
    Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
    if (!sound) return;
    const bool on = !sound->IsSoundOn();
    SetShown(_tonggleOffSound, !on);
    sound->SetSoundOn(on);
    if (world().hasSaves()) world().saves().Save("sound", on);
    // Must come after SetSoundOn(true), since PlayOneShot returns early while the switch or the
    // source is off. Switching off makes no click.
    if (on) sound->PlayOneShot(SoundType::Click, 1.0f);
}

void PopupSetting::OnOffVibration() {
    SoundController* sound = SoundController::I();
    ClickIfSoundOn(sound);
    if (!sound) return;
    const bool on = !sound->IsVibrationOn();
    SetShown(_tonggleOffVibration, !on);
    sound->IsVibrationOn(on);
    if (world().hasSaves()) world().saves().Save("vibration", on);
    // PlayHaptic reads the switch itself, so the pulse has to follow the change to be felt.
    if (on) Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
}

}  // namespace game
