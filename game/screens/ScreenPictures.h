// A model's picture on an image: the sprite when the content has shipped it, otherwise the image keeps the
// swatch it was built with.
#pragma once
#include <string>

namespace engine {
class Image;
}

namespace game {

class ScreenPictures {
  public:
    static bool Show(engine::Image* image, const std::string& sprite);  // true when the sprite is drawn
};

}  // namespace game
