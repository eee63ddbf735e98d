// The close button is wired once; who opened the panel decides what closing it does.
#include "game/screens/PopupUITuT.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedCarousel.h"

namespace game {

// Runs a tips panel whose close button calls the callback from the latest Open, or the panel's own
// Close when that callback is empty. A callback replaces Close, so it has to hide the panel
// itself. SetUpUI is independent of opening and puts one look on the panel's images and on the
// pages that carry an ItemTuT.
void PopupUITuT::Awake() {
    if (engine::Button* b = btnClose.get())
        close_ = b->onClick.Subscribe([this] {
            if (onClose_) {
                // The call goes through a copy, so a callback that opens the panel again can
                // replace onClose_ without destroying the function still running.
                std::function<void()> action = onClose_;
                action();
            } else {
                Close();
            }
        });
}

void PopupUITuT::OnDestroy() {
    if (engine::Button* b = btnClose.get()) b->onClick.Unsubscribe(close_);
}

void PopupUITuT::Apply(engine::Image* image, const Look& look) {
    if (!image) return;
    image->color = look.color;
    if (!look.sprite.empty()) {
        image->sprite = look.sprite;
        // A sprite with no width counts as missing: its path is cleared and the look's colour
        // stays. Otherwise the tint turns white.
        if (image->spriteSize().x <= 0.0f) image->sprite = std::string();
        else image->color = glm::vec4(1.0f);
    }
}

void PopupUITuT::SetUpUI(ModelMaterial modelMaterial) {
    const Look& look = modelMaterial == ModelMaterial::Ball ? imageUIBgBall : imageUIBgBrick;
    for (auto& image : ImageBGs) Apply(image.get(), look);
    SetUpUIObjContent(look);
}

void PopupUITuT::SetUpUIObjContent(const Look& sprite) {
    engine::Node* pages = content.get();
    if (!pages) return;
    for (std::size_t i = 0; i < pages->childCount(); ++i)
        if (auto* item = pages->child(i)->GetComponent<ItemTuT>()) Apply(item->ImageBg.get(), sprite);
}

void PopupUITuT::Open(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    node()->SetActive(true);
}

void PopupUITuT::Close() {
    TurnBackToFirstPage();
    node()->SetActive(false);
}

void PopupUITuT::TurnBackToFirstPage() {
    if (engine::PagedCarousel* carousel = aaa.get()) carousel->SetPage(0, false);
}

}  // namespace game
