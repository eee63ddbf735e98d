// The video's reward is added to the balance as it stands when the reward arrives, so gold gained while the
// video played is kept.
#include "game/screens/PopupDaily.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/LocalDateTime.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsBreak.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/data/KeyES3Manager.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupUnLock.h"

namespace game {

// Offers gold through three buttons and stamps the local year and day in the save store. Both
// paying paths end in Reward, which stamps the day, writes the balance, hides the popup and has
// the brick screen update its coins; closing only stamps and hides. DismissedToday compares that
// stamp with the local clock, so the answer turns false when the local day changes. Reward takes
// the whole new balance, not the gain, so its callers read the current one just before adding.
void PopupDaily::Awake() {
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get()) wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(BtnWatchAds, [this] { OnClickBtnWatchAds(); });
    wire(BtnNoThank, [this] { OnClickBtnNoThank(); });
    wire(BtnClose, [this] { OnClickBtnClose(); });
}

void PopupDaily::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

void PopupDaily::OnEnable() {
    // Hidden again at every opening, since the last showing may have left it active; the
    // three-second wait then starts afresh.
    if (engine::Button* b = BtnNoThank.get()) b->node()->SetActive(false);
    StartCoroutine(ShowBtnNoThanks());
}

engine::Routine PopupDaily::ShowBtnNoThanks() {
    co_await engine::Wait(kNoThanksDelay);
    if (engine::Button* b = BtnNoThank.get()) b->node()->SetActive(true);
}

bool PopupDaily::DismissedToday(const engine::World& world) {
    if (!world.hasSaves()) return false;
    // With nothing saved both keys load as 0, and year 0 never matches the current date, so a
    // fresh save counts as not dismissed.
    const engine::LocalDateTime today = engine::LocalDateTime::Now(world.wallClock());
    return world.saves().Load<int>(KeyES3Manager::KeyYear, 0) == today.year &&
           world.saves().Load<int>(KeyES3Manager::KeyDate, 0) == today.DayOfYear();
}

void PopupDaily::SaveToday() {
    if (!world().hasSaves()) return;
    const engine::LocalDateTime today = engine::LocalDateTime::Now(world().wallClock());
    world().saves().Save(KeyES3Manager::KeyYear, today.year);
    world().saves().Save(KeyES3Manager::KeyDate, today.DayOfYear());
}

void PopupDaily::Reward(int balance) {
    SaveToday();
    if (world().hasSaves()) world().saves().Save(KeyES3Manager::KeyCoin, balance);
    node()->SetActive(false);
    if (PopupChooseModelBrick* brick = PopupChooseModelBrick::I()) brick->UpdateCoinUI();
}

void PopupDaily::OnClickBtnWatchAds() {
    Feedback::ClickSound();
    // The popup may be destroyed before the reward arrives, so the callback holds a Ref and checks
    // it.
    engine::Ref<PopupDaily> self(this);
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewarded(
            [self] {
                if (PopupDaily* popup = self.get()) popup->Reward(PopupUnLock::Balance(popup->world()) + kRewardVideo);
            },
            "");
}

void PopupDaily::OnClickBtnNoThank() {
    Feedback::ClickSound();
    // Neither ad call is waited for: the callbacks are empty and the 200 gold is credited in the
    // same call.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial([] {}, "", false);
    if (AdsBreak* ads = AdsBreak::I()) ads->Show({}, "", false);
    Reward(PopupUnLock::Balance(world()) + kRewardNoThanks);
}

void PopupDaily::OnClickBtnClose() {
    SaveToday();
    node()->SetActive(false);
}

}  // namespace game
