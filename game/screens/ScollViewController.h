// Hides a scrolling list's scrollbars while everything fits in view and brings them back once the list
// outgrows the view; it can switch scrolling along that direction off and on with them.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollView;
class Scrollbar;
}  // namespace engine

namespace game {

class ScollViewController : public engine::Component {
  public:
    struct ScrollbarClass {
        engine::Ref<engine::Scrollbar> bar;
        bool active = true;  // whether it is shown
    };

    bool alsoDisableScrolling = false;
    float disableRange = 0.99f;  // a bar showing more than this share of the content hides
    engine::Ref<engine::ScrollView> scrollRect;
    std::optional<ScrollbarClass> scrollbarVertical;
    std::optional<ScrollbarClass> scrollbarHorizontal;

    void Start() override;
    void Update() override;
    void SetScrollBar(ScrollbarClass& scrollbar, bool vertical);
    void SetBar(ScrollbarClass& scrollbar, bool active, bool vertical);

  private:
    bool idle_ = true;
};

}  // namespace game
