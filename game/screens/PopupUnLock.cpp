// An unlock hides only the tile's lock image: no lock state is saved, and a pick never looks at the lock.
#include "game/screens/PopupUnLock.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/data/KeyES3Manager.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PrefabItemModel.h"

namespace game {

// Unlocks a model tile for gold or for a rewarded video; both ways end in Unlocked, which hides
// the tile's lock and then the popup. SetUp stores the price and the tile that the later clicks
// use. It belongs after the popup is activated, because OnEnable shows the "not enough gold" node
// again. The balance is read from the save store each time instead of being cached.
int PopupUnLock::Balance(const engine::World& world) {
    return world.hasSaves() ? world.saves().Load<int>(KeyES3Manager::KeyCoin, 0) : 0;
}

void PopupUnLock::Awake() {
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (engine::Button* b = button.get()) wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
    };
    wire(btnUnLockByCoin, [this] { OnClickBtnUnLockByCoin(); });
    wire(btnUnLockByWatchAds, [this] { OnClickBtnUnLockByWatchAds(); });
    wire(btnClose, [this] { OnClickBtnClose(); });
}

void PopupUnLock::OnDestroy() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

void PopupUnLock::OnEnable() {
    if (engine::Node* n = EnoughCoin.get()) n->SetActive(true);
}

void PopupUnLock::SetUp(int _coin, PrefabItemModel* prefabItemModel, TypeModel typeModel) {
    coin = _coin;
    if (engine::Label* label = txtCoin.get()) label->text = std::to_string(coin);
    _prefabItemModel = engine::Ref<PrefabItemModel>(prefabItemModel);
    _typeModel = typeModel;
    // A balance equal to the price is enough: with a price of 100, 100 gold hides the note and 99
    // leaves it up.
    if (Balance(world()) >= coin)
        if (engine::Node* n = EnoughCoin.get()) n->SetActive(false);
}

void PopupUnLock::Unlocked() {
    if (PopupChooseModelBrick* brick = PopupChooseModelBrick::I()) brick->SaveDataUser();
    if (PrefabItemModel* tile = _prefabItemModel.get())
        if (engine::Node* lock = tile->ImgLock.get()) lock->SetActive(false);
    node()->SetActive(false);
}

void PopupUnLock::OnClickBtnUnLockByCoin() {
    Feedback::ClickSound();
    // Read once, before Unlocked runs; the price comes off this same reading, so 250 gold and a
    // price of 100 save 150.
    const int balance = Balance(world());
    if (balance < coin) return;
    Unlocked();
    if (world().hasSaves()) world().saves().Save(KeyES3Manager::KeyCoin, balance - coin);
    if (PopupChooseModelBrick* brick = PopupChooseModelBrick::I()) brick->UpdateCoinUI();
}

void PopupUnLock::OnClickBtnUnLockByWatchAds() {
    Feedback::ClickSound();
    // The reward may arrive after the popup has been destroyed, so the callback holds a Ref and
    // does nothing once that is empty.
    engine::Ref<PopupUnLock> self(this);
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewarded(
            [self] {
                if (PopupUnLock* popup = self.get()) popup->Unlocked();
            },
            "");
}

void PopupUnLock::OnClickBtnClose() {
    Feedback::ClickSound();
    node()->SetActive(false);
}

}  // namespace game
