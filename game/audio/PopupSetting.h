// The settings popup: music, sound and vibration, each a button with an "off" overlay shown while its switch
// is off, and a click blocker that keeps touches from a native ad behind it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class SettingController;

class PopupSetting : public engine::Component {
  public:
    engine::Ref<engine::Node> _tonggleOffMusic, _tonggleOffSound, _tonggleOffVibration;
    engine::Ref<engine::Node> _blockClickAdsNative;
    engine::Ref<engine::Button> btnMusic, btnSound, btnVibration, btnClose;
    engine::Ref<game::SettingController> settingController;  // its HidePopupSetting closes the popup

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnOffMusic();
    void OnOffSound();
    void OnOffVibration();
    void OnInit();

  private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
};

}  // namespace game
