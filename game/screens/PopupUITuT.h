// A tips panel: a paged carousel of tip pages with page dots and a close button, themed for the chosen
// material (the ball or the brick background on the panel and on every page).
#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/ModelMaterial.h"

namespace engine {
class Button;
class Image;
class Node;
class PagedCarousel;
}  // namespace engine

namespace game {

// One tip page; its background takes the material's look.
class ItemTuT : public engine::Component {
  public:
    engine::Ref<engine::Image> ImageBg;
};

class PopupUITuT : public engine::Component {
  public:
    // A "sprite" here is the look of a background: a sprite path when shipped, else the colour drawn.
    struct Look {
        std::string sprite;
        glm::vec4 color{1.0f};
    };

    std::vector<engine::Ref<engine::Image>> ImageBGs;
    Look imageUIBgBall;
    Look imageUIBgBrick;
    engine::Ref<engine::Node> content;  // the pages, each with an ItemTuT
    engine::Ref<engine::PagedCarousel> aaa;
    engine::Ref<engine::Button> btnClose;

    void Awake() override;
    void OnDestroy() override;

    void SetUpUI(ModelMaterial modelMaterial);
    void SetUpUIObjContent(const Look& sprite);
    // Shows the panel; its close button runs `onClose` (the opener's own closing steps).
    void Open(std::function<void()> onClose);
    void Close();
    void TurnBackToFirstPage();

  private:
    static void Apply(engine::Image* image, const Look& look);
    std::function<void()> onClose_;
    engine::Event::Subscription close_ = 0;
};

}  // namespace game
