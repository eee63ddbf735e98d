// The view of a finished model opened again: the model raised a little to make room, a rectangle-ad view.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace game {

class UIWinWhenOpenModel : public engine::Component {
  public:
    engine::Ref<engine::Node> ObjScaleModel;  // the model's display anchor

    void OnEnable() override;
    void OnDisable() override;
    void ButtonHideBanner();
};

}  // namespace game
