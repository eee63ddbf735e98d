// A prepared model template as plain data: the root, its parts in colouring order (lowest first) with their
// marbles in colouring order, and the MiddleToRotate node. Loaded from "PrefabModelBall/<TypeModel name>" or
// "PrefabModelBrick/<TypeModel name>"; the gameplay code turns it into nodes and components.
//
// The file (all vectors are [x, y, z]; rotations are Euler degrees, applied z, then x, then y):
//   {"format": "mosaic3d-model-template", "version": 1,
//    "name": "Flag_USA", "type": "Flag_USA", "material": "Ball", "mesh": "MeshDefault",
//    "rotation": [0, 180, 0], "scale": [1, 1, 1],
//    "parts": [{"name": "Band_1", "typePart": 2, "resetVector3": [0, 0.1, 0], "rotation": [0, 0, 0],
//               "marbles": [{"position": [x, y, z], "rotation": [0, 0, 0], "Number": 12}, ...]}, ...],
//    "MiddleToRotate": {"name": "MiddleToRotate", "position": [0, 0, 0], "scale": [1, 1, 1]},
//    "thumbnail": {"material": "MaterialBlackDefault", "surface": 1, "renderQueue": 3004,
//                  "marbles": [count per part]}}
// Part and marble "rotation" may be left out (no turn). A marble's id is its position in its part's list.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/data/ModelMaterial.h"
#include "game/data/TypeModel.h"

namespace engine {
class Resources;
}

namespace game {

class JsonReader;

struct ModelTemplate {
    static constexpr const char* kFormat = "mosaic3d-model-template";
    static constexpr int kVersion = 1;
    static constexpr const char* kMeshBall = "MeshDefault";
    static constexpr const char* kMeshBrick = "MeshDefaultBrick";

    struct Marble {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
        int Number = 0;  // colour key: index into the palette
        bool operator==(const Marble&) const = default;
    };
    struct Part {
        std::string name;
        int typePart = 0;              // the part node's child index under the authored root
        glm::vec3 resetVector3{0.0f};  // home local position
        glm::vec3 rotation{0.0f};
        std::vector<Marble> marbles;  // colouring order
        bool operator==(const Part&) const = default;
    };
    // The thumbnail look of SetUpModelShowInList: the first marbles[i] marbles of part i take `material`.
    struct Thumbnail {
        std::string material = "MaterialBlackDefault";
        float surface = 1.0f;
        int renderQueue = 3004;
        std::vector<int> marbles;
        bool operator==(const Thumbnail&) const = default;
    };

    std::string name;
    TypeModel type = TypeModel::None;
    game::ModelMaterial material = game::ModelMaterial::Ball;
    std::string mesh = kMeshBall;  // kMeshBall or kMeshBrick: the DataAsset mesh every marble uses
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};    // vecScale
    std::vector<Part> parts;  // colouring order, lowest first
    std::string middleToRotateName = "MiddleToRotate";
    glm::vec3 middleToRotatePosition{0.0f};
    glm::vec3 middleToRotateScale{1.0f};
    Thumbnail thumbnail;

    bool operator==(const ModelTemplate&) const = default;

    std::size_t MarbleCount() const;
    const Part* FindPart(int typePart) const;  // null for a key the template does not have

    // "PrefabModelBall/Flag_USA": the folder of the model's material, then its name. "" for None.
    static std::string ResourcePath(TypeModel type);

    // Validates while reading: known type and material, at least one part, unique part keys, every part with
    // at least one marble, every colour key in [0, paletteSize) (paletteSize <= 0: only >= 0 is checked).
    // Every problem is an error in `reader` (its file, the field's path); any problem rejects the template.
    // The paths and a resource's text are cached by the Resources; `paletteSize` is that of the first load.
    static std::optional<ModelTemplate> FromJson(const nlohmann::json& json, int paletteSize,
                                                 JsonReader& reader);
    nlohmann::json ToJson() const;
    std::string ToText() const;  // the file: fields in the order above, one marble per line

    // The template of `type` from the content, cached; null (errors logged) when missing or invalid.
    static std::shared_ptr<const ModelTemplate> Load(engine::Resources& resources, TypeModel type,
                                                     int paletteSize);
    static std::shared_ptr<const ModelTemplate> Load(engine::Resources& resources, std::string_view path,
                                                     int paletteSize);
};

}  // namespace game
