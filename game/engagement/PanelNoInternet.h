// The connectivity gate: while the remote switch `offline_play_on_off` is on, losing the network covers the
// screen with this panel and stops the game (time scale 0) until a connection is back. Its button opens the
// desktop's network settings, or, where the desktop has no settings program, says how to reconnect. The check
// runs every frame in Update, which goes on at time scale 0. Once up, the panel waits for a connection
// whatever the switch says; going down it sets the time scale back to 1.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace game {

class PanelNoInternet : public engine::Component {
  public:
    // Set on the layout.
    engine::Ref<engine::Node> _content;
    engine::Ref<engine::Node> ImageBlockClickAdsNative;
    engine::Ref<engine::Button> _btnOk;
    engine::Ref<engine::Label> _txtHowTo;   // shown when the settings cannot be opened from here

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnShow();
    void OnHide();
    void OnBtnOkClicked();

    bool isShow() const { return _isShow; }
    bool isShowMREC() const { return _isShowMREC; }

  private:
    static bool OfflinePlaySwitch();

    bool _isShow = false;
    bool _isShowMREC = false;
    engine::Event::Subscription okSubscription_ = 0;
};

}  // namespace game
