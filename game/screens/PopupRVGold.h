// The gold popup that closes the win: the finished model's picture, a coin animation toward the gold icon,
// continue (back to the selection screen through the interstitial gate) and the arrow (stay on the model).
// The win credits no gold: the amounts are authored texts.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

class PopupUIGamePlay;

class PopupRVGold : public engine::Component {
  public:
    static constexpr int kCoins = 15;

    int amountGoldPlus = 0;
    int amountGoldPlusAds = 0;
    engine::Ref<engine::Label> txtAmountGold;
    engine::Ref<engine::Label> txtGoldPlus;
    engine::Ref<engine::Label> txtGoldSeeAds;
    engine::Ref<engine::Image> iconGold;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> btnArrow;
    engine::Prefab objCoin;
    engine::Ref<engine::Node> parentCoinAnim;
    int speed = 240;
    engine::Ref<engine::Node> _panelRating;
    engine::Ref<engine::Image> ImagelModelPreview;
    engine::Ref<PopupUIGamePlay> popupUIGamePlay;
    std::string spriteModelFullColor;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUp(const std::string& sprite);
    void ShowMrec();
    void OnClickButtonContinue();
    void OnClickButtonAds();  // the arrow
    void Animate();
    void MultiplyAmountGold(int number);
    void SetAmountGold(int) {}
    void SaveCoin(int) {}

    int coinsFlying() const { return flying_; }

  private:
    void CoinArrived(engine::Node* coin, bool last);
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
    int flying_ = 0;
};

}  // namespace game
