// The settings panel of the in-game screen: a settings button slides it out and in (the animator's "isShow"),
// and three icon buttons switch music, sound and haptics, each icon showing its switch. It also opens and
// closes the settings popup, pausing play while it is up. The gameplay controller clears `isClick` when the
// player starts a fill.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class Label;
class Node;
}  // namespace engine

namespace game {

class SettingController : public engine::Component {
  public:
    static constexpr double kSoundOffDelay = 0.3;  // the click just played can still be heard

    // An icon as the panel draws it: a code point of the icon font and its colour.
    struct IconLook {
        uint32_t icon = 0;
    };
    IconLook UIMussic, UISound, UIHaptic, UILockMussic, UILockSound, UILockHaptic;
    engine::Ref<engine::Button> btnMussic, btnSound, btnHaptic, btnSetting;
    engine::Ref<engine::Label> iconMussic, iconSound, iconHaptic;  // the buttons' images
    engine::Ref<engine::Node> _popupSetting;
    engine::Ref<engine::Animator> animator;
    bool isMussic = true, isSound = true, isHaptic = true;
    bool isClick = true;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Show(bool isState);
    void EvenBtnSetting();
    void EventBtnMussic();
    engine::Routine EventBtnSound();
    void EventBtnHaptic();
    void SetUpMussic(bool _isMussic) { isMussic = _isMussic; }
    void ShowPopupSetting();
    void HidePopupSetting();

  private:
    void SetIcon(engine::Label* label, const IconLook& look, bool on);
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
};

}  // namespace game
