// One model tile of a selection list: the uncoloured picture, the coloured picture revealed as a fill in
// proportion to the saved progress, the progress bar, and a lock image that an unlock hides. A model whose
// pictures are missing shows its colour swatch and a few marbles instead.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/AssetModel.h"
#include "game/data/DataModel.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

class ProcessController;

class PrefabItemModel : public engine::Component {
  public:
    engine::Ref<game::ProcessController> ProcessController;
    engine::Ref<engine::Label> TxtName;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Node> ImgLock;
    engine::Ref<engine::Image> ImgIconDefault;
    engine::Ref<engine::Image> ImgIcon;
    engine::Ref<engine::Node> ImgDone;  // the "finished" badge
    engine::Ref<engine::Node> StandIn;  // what stands for the pictures while they are missing
    float progressPercentageOfAPart = 0.0f;

    // The pictures of the model: the coloured one with fill 0; a sprite that is not in the content keeps the
    // swatch the tile was built with.
    void SetUp(const AssetModel& assetModel);
    // The fresh look: both pictures shown, coloured fill 0, the bar at 0 %.
    void ResetUI();
    // The look of a saved entry (fresh, in progress or finished); `resetBar` empties the bar first.
    void ShowSaved(const DataModel& saved, bool resetBar);

    float revealed() const;  // the coloured picture's fill
};

}  // namespace game
