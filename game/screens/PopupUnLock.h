// The unlock popup: opens a locked model tile for gold (when the balance covers the price) or for a rewarded
// video. The unlock lasts for the run; the gold spent is saved.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/TypeModel.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace game {

class PrefabItemModel;

class PopupUnLock : public engine::Component {
  public:
    engine::Ref<engine::Button> btnUnLockByCoin, btnUnLockByWatchAds, btnClose;
    engine::Ref<engine::Label> txtCoin;
    engine::Ref<engine::Node> EnoughCoin;  // "not enough gold", shown until SetUp finds the balance enough
    int coin = 0;
    engine::Ref<PrefabItemModel> _prefabItemModel;
    TypeModel _typeModel = TypeModel::None;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;

    void SetUp(int _coin, PrefabItemModel* prefabItemModel, TypeModel typeModel);
    void OnClickBtnUnLockByCoin();
    void OnClickBtnUnLockByWatchAds();
    void OnClickBtnClose();

    static int Balance(const engine::World& world);  // "Coin", 0 when never saved

  private:
    void Unlocked();
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
};

}  // namespace game
