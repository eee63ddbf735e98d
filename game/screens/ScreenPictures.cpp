// A sprite's size comes from its file's header, so a missing file is seen without decoding anything.
#include "game/screens/ScreenPictures.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace game {

bool ScreenPictures::Show(engine::Image* image, const std::string& sprite, engine::Node* standIn) {
    if (!image || sprite.empty()) return false;
    const std::string before = image->sprite;
    image->sprite = sprite;
    if (image->spriteSize().x <= 0.0f) {
        image->sprite = before;
        return false;
    }
    image->color = glm::vec4(1.0f);
    image->preserveAspect = true;
    image->cornerRadius = 0.0f;  // the rounding of a swatch would clip the picture's corners
    if (standIn) standIn->SetActive(false);
    return true;
}

}  // namespace game
