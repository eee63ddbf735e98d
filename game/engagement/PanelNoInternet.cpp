// Reachability comes from the platform (the OS, or the automation's network switch); the switch from the remote
// configuration, whose default applies until a fetch has answered.
#include "game/engagement/PanelNoInternet.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/engagement/MrecSwap.h"
#include "game/services/RemoteConfigControl.h"

namespace game {

void PanelNoInternet::Awake() {
    if (engine::Button* ok = _btnOk.get()) okSubscription_ = ok->onClick.Subscribe([this] { OnBtnOkClicked(); });
}

void PanelNoInternet::OnDestroy() {
    // The handler captures `this`, so it must not outlive the panel. A subscription of 0 means
    // Awake found no button and there is nothing to remove.
    if (engine::Button* ok = _btnOk.get(); ok && okSubscription_) ok->onClick.Unsubscribe(okSubscription_);
}

// Without a remote configuration the switch counts as off, and the panel does not come up.
bool PanelNoInternet::OfflinePlaySwitch() {
    const RemoteConfigControl* remote = RemoteConfigControl::Instance();
    return remote && remote->GetBool(EnumRemoteVarible::offline_play_on_off);
}

// Acts only when the state changes: `_isShow` keeps OnShow and OnHide from repeating each frame.
// The switch is consulted only on the way up.
void PanelNoInternet::Update() {
    if (!world().hasPlatform()) return;
    const bool reachable = world().platform().IsNetworkReachable();
    if (!_isShow) {
        if (!reachable && OfflinePlaySwitch()) OnShow();
    } else if (reachable) {
        OnHide();
    }
}

void PanelNoInternet::OnShow() {
    if (engine::Node* content = _content.get()) content->SetActive(true);
    if (engine::Node* blocker = ImageBlockClickAdsNative.get()) blocker->SetActive(true);
    // Clears the hint left from an earlier outage, so each showing starts without it.
    if (engine::Label* howTo = _txtHowTo.get()) howTo->node()->SetActive(false);
    _isShow = true;
    // Has to be read before the Hide below; OnHide relies on it to bring back only an ad that was
    // showing when the panel came up.
    _isShowMREC = MrecSwap::IsShowing();
    world().time().SetTimeScale(0.0f);
    if (_isShowMREC) MrecSwap::Hide();
    engine::Log::Trace("PanelNoInternet: no connection; play stops until it is back");
}

void PanelNoInternet::OnHide() {
    world().time().SetTimeScale(1.0f);
    _isShow = false;
    if (engine::Node* content = _content.get()) content->SetActive(false);
    if (engine::Node* blocker = ImageBlockClickAdsNative.get()) blocker->SetActive(false);
    // Retried on every reconnection, whether or not an ad was hidden; only the Show after it
    // depends on that.
    MrecSwap::RetryAds();
    if (_isShowMREC) MrecSwap::Show();
}

void PanelNoInternet::OnBtnOkClicked() {
    // Having no platform counts as a failure to open the settings, so the written instructions
    // appear in that case too.
    const bool opened = world().hasPlatform() && world().platform().OpenNetworkSettings();
    if (!opened)
        if (engine::Label* howTo = _txtHowTo.get()) howTo->node()->SetActive(true);
}

}  // namespace game
