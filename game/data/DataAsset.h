// The palette and shared looks of the game, shipped as "Data/DataAsset": the materials by colour key (key 0
// is the look of a marble not yet coloured), the two defaults shown while a colour is picked, the ball and
// brick meshes and the bucket icons. One instance, reached as DataAsset::I().
//
// The file:
//   {"listMaterials": [{"name": "M00_base", "color": "#D9D9DE"}, ...],
//    "MaterialWhiteDefault": {"name": "...", "color": "#FFFFFF"}, "MaterialBlackDefault": {...},
//    "MeshDefault": {"name": "MeshDefault", "shape": "Sphere"}, "MeshDefaultBrick": {"name": ..., "shape":
//    "Brick"}, "SpriteItemColorBucketBall": "Sprites/...", "SpriteItemColorBucketBrick": "Sprites/..."}
// A material may also give "renderQueue" and "floats": {"_Surface": 1 (see-through), "_Matte": 1 (no highlight:
// the uncoloured look)}. Anything missing or mistyped is an error naming the file and the field, and takes a
// neutral default; an empty palette gets one grey entry.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/data/Singleton.h"

namespace engine {
class Resources;
}

namespace game {

class JsonReader;

class DataAsset : public Singleton<DataAsset> {
  public:
    static constexpr const char* kResourcePath = "Data/DataAsset";

    std::vector<engine::MaterialRef> listMaterials;  // the palette; never empty once loaded
    engine::MaterialRef MaterialWhiteDefault;
    engine::MaterialRef MaterialBlackDefault;
    engine::MeshRef MeshDefault;
    engine::MeshRef MeshDefaultBrick;
    std::string SpriteItemColorBucketBall;
    std::string SpriteItemColorBucketBrick;

    // Loads the content's DataAsset when nothing was loaded into this one yet, then registers.
    void Awake() override;

    // Replaces every field from `json`; problems are errors in `reader`, each field falling back alone.
    void ReadJson(const nlohmann::json& json, JsonReader& reader);
    // Reads the resource; false (errors logged, defaults in place) when it is missing or not JSON.
    bool LoadFrom(engine::Resources& resources, std::string_view path = kResourcePath);

    int paletteSize() const { return static_cast<int>(listMaterials.size()); }
    // listMaterials[key]; listMaterials[0] (with an error) for a key outside the palette.
    const engine::MaterialRef& Palette(int key) const;
    // MeshDefaultBrick for "MeshDefaultBrick", MeshDefault for anything else (a template's `mesh`).
    const engine::MeshRef& MeshNamed(std::string_view name) const;

  private:
    void FillDefaults();
};

}  // namespace game
