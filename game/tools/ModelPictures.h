// The models' pictures, rendered offscreen from the models themselves: `SpriteModelFullColor` (every marble
// in its colour) and `SpriteModelDefault` (the model in the uncoloured look, each marble a lighter or darker
// grey after its colour so that the model can be told; the coloured picture fills in over it as the player
// colours), on a transparent background and
// cropped to the model; the category icons; and the bucket icons, one white marble each, which the bucket
// row tints.
//
// Flags, faces and the models drawn as seen from above are shown straight on, as the game shows them; any
// other model a little turned and seen from a little above, so that its depth shows. Rendering needs an
// offscreen GL context (EGL); without one every picture fails with the reason.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/ModelMaterial.h"
#include "game/data/TypeCatergory.h"
#include "game/data/TypeModel.h"
#include "game/tools/RgbaImage.h"

namespace game {

class ModelPictures {
  public:
    static constexpr int kPictureSize = 256;
    enum class Look { Coloured, Uncoloured };

    explicit ModelPictures(std::filesystem::path contentRoot);
    ~ModelPictures();

    // The picture of `type`, `size` pixels along its longer side; nothing (and `error` set) when its template
    // or GL is missing.
    std::optional<RgbaImage> Picture(TypeModel type, Look look, int size, std::string& error);
    // One white marble of `material`, `size` pixels square.
    std::optional<RgbaImage> Marble(ModelMaterial material, int size, std::string& error);

    // The model a category's icon shows.
    static TypeModel CategoryIconModel(TypeCatergory category);

  private:
    struct Draw {
        glm::vec3 position;  // world, before the display turn
        int key;             // palette key
        bool grey = false;   // the uncoloured look, shaded after the key
    };
    std::optional<RgbaImage> Shoot(const std::vector<Draw>& marbles, bool brick, bool turned, int size,
                                   bool square, std::string& error);

    struct Stage;
    std::unique_ptr<Stage> stage_;
};

// `mosaic3d tool render-pictures [--content DIR] [--size N] [NAME...]`: writes every model's two pictures
// (or only the named models') at the paths its catalogue gives, the category icons and the bucket icons, as
// PNG under the content folder. 0 when all are written; 1 naming what failed; 2 for bad arguments.
int RunRenderPictures(const std::vector<std::string>& args);

}  // namespace game
