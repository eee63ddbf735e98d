// A model's or category's picture on an image: the sprite when the content has shipped it, otherwise the image
// keeps the swatch it was built with and its stand-in decoration stays up.
#pragma once
#include <string>

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class ScreenPictures {
  public:
    // True when the sprite is drawn; `standIn` (what stands for the picture while it is missing) is hidden then.
    static bool Show(engine::Image* image, const std::string& sprite, engine::Node* standIn = nullptr);
};

}  // namespace game
