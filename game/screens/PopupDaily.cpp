// The video's reward is added to the balance read at the touch, as the reward arrives later.
#include "game/screens/PopupDaily.h"

#include <ctime>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsBreak.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/data/KeyES3Manager.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupUnLock.h"

namespace game {
namespace {

std::tm LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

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
    if (engine::Button* b = BtnNoThank.get()) b->node()->SetActive(false);
    StartCoroutine(ShowBtnNoThanks());
}

engine::Routine PopupDaily::ShowBtnNoThanks() {
    co_await engine::Wait(kNoThanksDelay);
    if (engine::Button* b = BtnNoThank.get()) b->node()->SetActive(true);
}

bool PopupDaily::DismissedToday(const engine::World& world) {
    if (!world.hasSaves()) return false;
    const std::tm today = LocalToday();
    return world.saves().Load<int>(KeyES3Manager::KeyYear, 0) == today.tm_year + 1900 &&
           world.saves().Load<int>(KeyES3Manager::KeyDate, 0) == today.tm_yday + 1;
}

void PopupDaily::SaveToday() {
    if (!world().hasSaves()) return;
    const std::tm today = LocalToday();
    world().saves().Save(KeyES3Manager::KeyYear, today.tm_year + 1900);
    world().saves().Save(KeyES3Manager::KeyDate, today.tm_yday + 1);
}

void PopupDaily::Reward(int balance) {
    SaveToday();
    if (world().hasSaves()) world().saves().Save(KeyES3Manager::KeyCoin, balance);
    node()->SetActive(false);
    if (PopupChooseModelBrick* brick = PopupChooseModelBrick::I()) brick->UpdateCoinUI();
}

void PopupDaily::OnClickBtnWatchAds() {
    Feedback::ClickSound();
    const int balance = PopupUnLock::Balance(world());
    engine::Ref<PopupDaily> self(this);
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewarded(
            [self, balance] {
                if (PopupDaily* popup = self.get()) popup->Reward(balance + kRewardVideo);
            },
            "");
}

void PopupDaily::OnClickBtnNoThank() {
    Feedback::ClickSound();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial([] {}, "", false);
    if (AdsBreak* ads = AdsBreak::I()) ads->Show({}, "", false);
    Reward(PopupUnLock::Balance(world()) + kRewardNoThanks);
}

void PopupDaily::OnClickBtnClose() {
    SaveToday();
    node()->SetActive(false);
}

}  // namespace game
