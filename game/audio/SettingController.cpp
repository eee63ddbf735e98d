// The panel keeps its own copy of the switches, reloaded from the saved keys each time it is enabled, so a
// change made in the settings popup shows here at the next enable.
#include "game/audio/SettingController.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Label.h"
#include "game/audio/Feedback.h"
#include "game/audio/SoundController.h"
#include "game/gameplay/GamePlayController.h"

namespace game {
namespace {

// Drives the in-game settings panel and opens and closes the settings popup. OnEnable copies the
// saved switches into isSound, isMussic and isHaptic and draws the icons from them; each button
// handler then flips its copy, redraws the icon and passes the value to SoundController, which
// applies and stores it. ShowPopupSetting and HidePopupSetting are a pair: the first pauses
// auto-fill and locks the gameplay controller, the second reverses both.
void ClickSound() {
    if (SoundController* sound = SoundController::I()) sound->PlayOneShot(SoundType::Click, 1.0f);
}

}  // namespace

void SettingController::Awake() {
    // Stores the button with its subscription id for OnDestroy; a button that is not set is left
    // out.
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get()) wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(btnMussic, [this] {
        EventBtnMussic();
        ClickSound();
        Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
    });
    wire(btnSound, [this] {
        // Feedback comes first only when the sound is about to go off, while the click can still
        // play. When it is about to go on, EventBtnSound plays the click itself after enabling the
        // source.
        if (isSound) {
            ClickSound();
            Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
        }
        StartCoroutine(EventBtnSound());
    });
    wire(btnHaptic, [this] {
        // Feedback runs before the flip, so the old vibration state governs the pulse: it is felt
        // when switching off, not when switching on.
        ClickSound();
        Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
        EventBtnHaptic();
    });
    wire(btnSetting, [this] { EvenBtnSetting(); });
}

// The handlers capture this, so they are taken off any button that still exists.
void SettingController::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

void SettingController::OnEnable() {
    engine::World& w = world();
    // Without a save store the copies keep the values they already had; a key that was never saved
    // counts as on.
    if (w.hasSaves()) {
        isSound = w.saves().Load<bool>("sound", true);
        isMussic = w.saves().Load<bool>("music", true);
        isHaptic = w.saves().Load<bool>("vibration", true);
    }
    // The flag is lowered before Snap, so that Snap acts on the closed state and not on the one
    // left from the last time.
    Show(false);
    if (engine::Animator* a = animator.get()) a->Snap();
    SetIcon(iconMussic.get(), isMussic ? UIMussic : UILockMussic, isMussic);
    SetIcon(iconSound.get(), isSound ? UISound : UILockSound, isSound);
    SetIcon(iconHaptic.get(), isHaptic ? UIHaptic : UILockHaptic, isHaptic);
}

// An "off" icon differs in two ways: the caller passes the lock look, and the white is drawn at
// 0.55 alpha instead of 1.
void SettingController::SetIcon(engine::Label* label, const IconLook& look, bool on) {
    if (!label) return;
    label->text = engine::icons::Icon(look.icon);
    label->color = on ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.55f);
}

void SettingController::Show(bool isState) {
    if (engine::Animator* a = animator.get()) a->SetBool("isShow", isState);
}

void SettingController::EvenBtnSetting() {
    ClickSound();
    Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
    // The animator's own flag is the only record of whether the panel is out, so Show and this
    // toggle cannot disagree.
    if (engine::Animator* a = animator.get()) a->SetBool("isShow", !a->GetBool("isShow"));
}

void SettingController::EventBtnMussic() {
    isMussic = !isMussic;
    SetIcon(iconMussic.get(), isMussic ? UIMussic : UILockMussic, isMussic);
    // SetMusicOn also saves the value and starts or stops the music source, so nothing more is
    // stored here.
    if (SoundController* sound = SoundController::I()) sound->SetMusicOn(isMussic);
}

engine::Routine SettingController::EventBtnSound() {
    if (isSound) {
        SetIcon(iconSound.get(), UILockSound, false);
        // The icon changes at once, but SetSoundOn(false) disables the source, so it waits 0.3
        // seconds for the click the button handler has just played.
        co_await engine::Wait(kSoundOffDelay);
        if (SoundController* sound = SoundController::I()) sound->SetSoundOn(false);
    } else {
        SetIcon(iconSound.get(), UISound, true);
        // The source has to be enabled before the click, or PlayOneShot would return without
        // playing.
        if (SoundController* sound = SoundController::I()) sound->SetSoundOn(true);
        ClickSound();
    }
    isSound = !isSound;
}

void SettingController::EventBtnHaptic() {
    isHaptic = !isHaptic;
    SetIcon(iconHaptic.get(), isHaptic ? UIHaptic : UILockHaptic, isHaptic);
    // With an argument IsVibrationOn is a setter, and it saves the value as well.
    if (SoundController* sound = SoundController::I()) sound->IsVibrationOn(isHaptic);
}

void SettingController::ShowPopupSetting() {
    Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
    if (SoundController* sound = SoundController::I(); sound && sound->IsSoundOn()) ClickSound();
    // Play is paused and locked before the popup appears. In a scene without a gameplay controller
    // the popup simply opens.
    if (GamePlayController* controller = GamePlayController::I()) {
        controller->isPauseAutoFill = true;
        controller->Lock();
    }
    if (engine::Node* popup = _popupSetting.get()) popup->SetActive(true);
}

void SettingController::HidePopupSetting() {
    Feedback::PlayHaptic(world(), engine::HapticPreset::SoftImpact);
    if (SoundController* sound = SoundController::I(); sound && sound->IsSoundOn()) ClickSound();
    // Undoes what ShowPopupSetting did, so closing the popup by another route must also clear the
    // pause and unlock. Auto-fill is resumed whatever its state was before the popup opened.
    if (GamePlayController* controller = GamePlayController::I()) {
        controller->isPauseAutoFill = false;
        controller->UnLock();
    }
    if (engine::Node* popup = _popupSetting.get()) popup->SetActive(false);
}

}  // namespace game
