// A sprite's size comes from its file's header, so a missing file is seen without decoding anything.
#include "game/screens/ScreenPictures.h"

#include "engine/ui/Image.h"

namespace game {

bool ScreenPictures::Show(engine::Image* image, const std::string& sprite) {
    if (!image || sprite.empty()) return false;
    const std::string before = image->sprite;
    image->sprite = sprite;
    if (image->spriteSize().x <= 0.0f) {
        image->sprite = before;
        return false;
    }
    image->color = glm::vec4(1.0f);
    image->preserveAspect = true;
    return true;
}

}  // namespace game
