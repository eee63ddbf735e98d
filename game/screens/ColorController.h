// The background-colour popup: a colour picker with a live preview and the model's picture; save keeps the
// picked colour (saved as "ColorR/G/B/A"), close drops it, default brings back the soft pink.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ColorPicker;
class Image;
}  // namespace engine

namespace game {

class PopupUIGamePlay;

class ColorController : public engine::Component {
  public:
    static constexpr glm::vec4 kDefaultColor{0.9843138f, 0.8117648f, 0.8117648f, 1.0f};

    engine::Ref<engine::ColorPicker> picker;
    engine::Ref<PopupUIGamePlay> uiGamePlay;
    engine::Ref<engine::Image> imagIconModel;
    engine::Ref<engine::Button> btnSave;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnDefault;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUp(const std::string& spriteModel);
    void BtnSave();
    void BtnClose();
    void BtnDefault();

  private:
    void Leave();  // what all three buttons share: autofill resumes, play unlocked, the popup hidden
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
};

}  // namespace game
