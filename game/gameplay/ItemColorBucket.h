// One colour bucket of the row: the colour key it stands for, how many of the current part's marbles of that
// colour are still to count, its icon, and the callback that picks another bucket when it runs out.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/ModelMaterial.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class ItemColorBucket : public engine::Component {
  public:
    static constexpr double kScaleSeconds = 0.8;
    static constexpr float kPickedScale = 1.5f;

    int Number = 0;
    int Quantity = 0;
    engine::Ref<engine::Image> imgIcon;
    std::function<void()> ChangeColorBucket;  // runs when Quantity reaches 0
    engine::Ref<engine::Button> btnOnClick;
    std::shared_ptr<const std::vector<int>> marbleValues;  // the current part's uncoloured ids of this colour

    void Awake() override;  // wires the button: click sound, then BtnOnClick
    void OnDestroy() override;

    void SetUpGameMode(ModelMaterial modelMaterial);  // the material's bucket icon
    void ShowUI(int number);                          // the icon takes the palette colour of `number`
    void SetUp(int number, std::shared_ptr<const std::vector<int>> _marbleValues,
               std::function<void()> action, bool isClick);
    void BtnOnClick();  // picks this bucket
    void MinusQuantity();
    void RessetData();

  private:
    engine::Event::Subscription click_ = 0;
};

}  // namespace game
