// One category tile of the ball screen's grid: an icon, the category's name, and the action that opens it.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

class ItemCatergory : public engine::Component {
  public:
    engine::Ref<engine::Image> _imageIcon;
    engine::Ref<engine::Label> txtName;
    engine::Ref<engine::Button> btnOnClick;
    engine::Ref<engine::Node> standIn;  // the glyph on the swatch, hidden once the category's picture shows
    std::function<void()> _actionOnclick;

    void Awake() override;  // the button runs the stored action
    void OnDestroy() override;
    // The icon (the swatch and its glyph when the sprite is missing) and the name with "_" shown as " ".
    void ShowUI(const std::string& icon, const std::string& keyCatergory);
    void SetUpActionClick(std::function<void()> action) { _actionOnclick = std::move(action); }


  private:
    engine::Event::Subscription click_ = 0;
};

}  // namespace game
