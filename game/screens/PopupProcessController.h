// The progress popup that each new quarter of the model opens: the model's coloured picture revealed to the
// milestone, the percentage, and continue or back. While it is up play is paused and the medium rectangle
// stands in for the banner.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteHolds.h"
#include "game/data/AssetModel.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

class GamePlayController;
class PopupUIGamePlay;

class PopupProcessController : public engine::Component {
  public:
    engine::Ref<engine::Image> _imageModel;         // the coloured picture, drawn as a fill
    engine::Ref<engine::Image> _imageModelDefault;  // the uncoloured picture
    engine::Ref<engine::Label> tmpProcess;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<GamePlayController> gamePlayController;
    engine::Ref<PopupUIGamePlay> _popupUIGamePlay;
    AssetModel spriteModels;          // the pictures of the model in play (SetUp)
    std::vector<float> shownProcess;  // every milestone accepted by Show, oldest first

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;   // pauses play; a rectangle-ad view
    void OnDisable() override;

    void SetUp(const AssetModel& _spriteModels);
    // Ignored while the model is finished or not in play; otherwise shows the milestone and opens.
    void Show(float process);
    void OnClickContinue();
    void OnClickBack();

  private:
    GamePlayController* Controller() const;
    void Resume();
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
    // The model's two pictures, ready for each quarter: the popup opens over its rectangle ad without reading
    // them from their files again.
    std::vector<engine::SpriteHolds::Hold> pictureHolds_;
};

}  // namespace game
