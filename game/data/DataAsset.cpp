// The palette and shared looks. Every field falls back on its own, so one bad entry does not grey out the
// whole game; an unusable palette entry keeps its key (as grey) so later keys keep their colours.
#include "game/data/DataAsset.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelTemplate.h"

namespace game {
using nlohmann::json;

namespace {

// Reads the colour palette, the shared white and black materials and the two default meshes from
// JSON, then hands them out by key or by name. On waking, an empty palette triggers LoadFrom,
// which passes the parsed content to ReadJson; that clears the old state, reads field by field and
// ends in FillDefaults to close the gaps. A material's position in the list is its colour key, so
// the reading order must be kept.
const glm::vec4 kGrey(0.85f, 0.85f, 0.87f, 1.0f);

// Does not return null: a value that is not an object becomes a plain material with the fallback
// name and colour. Inside an object each member fails separately, so an unreadable colour still
// leaves the name, the render queue and the floats in effect.
engine::MaterialRef ReadMaterial(const json& value, const std::string& path, const std::string& fallbackName,
                                 const glm::vec4& fallbackColour, JsonReader& reader) {
    if (!value.is_object()) {
        reader.Error(path,
                     "expected a material {\"name\", \"color\"}, found " + std::string(value.type_name()));
        return std::make_shared<engine::Material>(fallbackName, fallbackColour);
    }
    const std::string name = reader.StringOr(value, path, "name", fallbackName);
    glm::vec4 colour = fallbackColour;
    if (const json* c = reader.Member(value, path, "color"))
        colour = reader.Colour(*c, JsonReader::Join(path, "color")).value_or(fallbackColour);
    auto material = std::make_shared<engine::Material>(name, colour);
    // Render queue and floats are optional; when absent, the material keeps what its constructor
    // gave it.
    if (const json* queue = reader.Member(value, path, "renderQueue", false))
        if (auto q = reader.Int(*queue, JsonReader::Join(path, "renderQueue"))) material->SetRenderQueue(*q);
    if (const json* floats = reader.Member(value, path, "floats", false)) {
        if (!floats->is_object()) {
            reader.Error(JsonReader::Join(path, "floats"), "expected an object of named numbers");
        } else {
            for (const auto& [key, number] : floats->items())
                if (auto f = reader.Float(number, JsonReader::Join(JsonReader::Join(path, "floats"), key)))
                    material->SetFloat(key, *f);
        }
    }
    return material;
}

// Name and shape start at their fallbacks and are replaced one by one. For the brick mesh,
// {"name": "Block", "shape": "Cube"} logs an error for the shape and gives a mesh named "Block"
// that is still a Brick.
engine::MeshRef ReadMesh(const json& value, const std::string& path, const char* fallbackName,
                         engine::MeshShape fallbackShape, JsonReader& reader) {
    std::string name = fallbackName;
    engine::MeshShape shape = fallbackShape;
    if (value.is_object()) {
        name = reader.StringOr(value, path, "name", name);
        const std::string shapeName = reader.StringOr(value, path, "shape", "");
        if (shapeName == "Sphere")
            shape = engine::MeshShape::Sphere;
        else if (shapeName == "Brick")
            shape = engine::MeshShape::Brick;
        else if (shapeName == "Quad")
            shape = engine::MeshShape::Quad;
        else if (!shapeName.empty())
            reader.Error(JsonReader::Join(path, "shape"),
                         "expected \"Sphere\", \"Brick\" or \"Quad\", found \"" + shapeName + "\"");
    } else {
        reader.Error(path, "expected a mesh {\"name\", \"shape\"}, found " + std::string(value.type_name()));
    }
    return std::make_shared<const engine::Mesh>(name, shape);
}

}  // namespace

// A palette set before waking is kept, and the other fields are then left as they were too.
// Loading comes before the base class's Awake, so the looks are in place when that runs.
void DataAsset::Awake() {
    if (listMaterials.empty()) {
        if (world().hasResources())
            LoadFrom(world().resources());
        else
            FillDefaults();
    }
    Singleton<DataAsset>::Awake();
}

// Fills only what is still empty, so it can run after a full, partial or failed read without
// replacing anything that was loaded. Afterwards the palette has at least one entry and the four
// shared looks are set; the two sprite paths are not touched.
void DataAsset::FillDefaults() {
    if (listMaterials.empty()) listMaterials.push_back(std::make_shared<engine::Material>("M00_base", kGrey));
    if (!MaterialWhiteDefault)
        MaterialWhiteDefault = std::make_shared<engine::Material>("MaterialWhiteDefault", glm::vec4(1.0f));
    if (!MaterialBlackDefault)
        MaterialBlackDefault =
            std::make_shared<engine::Material>("MaterialBlackDefault", glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    if (!MeshDefault)
        MeshDefault = std::make_shared<const engine::Mesh>("MeshDefault", engine::MeshShape::Sphere);
    if (!MeshDefaultBrick)
        MeshDefaultBrick = std::make_shared<const engine::Mesh>("MeshDefaultBrick", engine::MeshShape::Brick);
}

// Everything is cleared first, so a second read cannot mix old colours or meshes with new ones.
// Both ways out pass through FillDefaults, which rebuilds whatever the content did not supply.
void DataAsset::ReadJson(const json& value, JsonReader& reader) {
    listMaterials.clear();
    MaterialWhiteDefault.reset();
    MaterialBlackDefault.reset();
    MeshDefault.reset();
    MeshDefaultBrick.reset();
    SpriteItemColorBucketBall.clear();
    SpriteItemColorBucketBrick.clear();
    if (!value.is_object()) {
        reader.Error("", "expected an object, found " + std::string(value.type_name()));
        FillDefaults();
        return;
    }
    if (const json* palette = reader.Member(value, "", "listMaterials")) {
        if (!palette->is_array() || palette->empty()) {
            reader.Error("listMaterials", "expected a list of at least one material");
        } else {
            for (std::size_t i = 0; i < palette->size(); ++i) {
                // The fallback name follows the key: entry 3 gets "M03" and entry 120 gets "M120",
                // as the width of two is only a minimum. The buffer holds even a 20-digit index
                // with the letter and the terminator.
                char name[24];
                std::snprintf(name, sizeof(name), "M%02zu", i);
                listMaterials.push_back(
                    ReadMaterial((*palette)[i], JsonReader::Index("listMaterials", i), name, kGrey, reader));
            }
        }
    }
    if (const json* m = reader.Member(value, "", "MaterialWhiteDefault"))
        MaterialWhiteDefault =
            ReadMaterial(*m, "MaterialWhiteDefault", "MaterialWhiteDefault", glm::vec4(1.0f), reader);
    if (const json* m = reader.Member(value, "", "MaterialBlackDefault"))
        MaterialBlackDefault = ReadMaterial(*m, "MaterialBlackDefault", "MaterialBlackDefault",
                                            glm::vec4(0.1f, 0.1f, 0.1f, 1.0f), reader);
    if (const json* m = reader.Member(value, "", "MeshDefault"))
        MeshDefault = ReadMesh(*m, "MeshDefault", "MeshDefault", engine::MeshShape::Sphere, reader);
    if (const json* m = reader.Member(value, "", "MeshDefaultBrick"))
        MeshDefaultBrick =
            ReadMesh(*m, "MeshDefaultBrick", "MeshDefaultBrick", engine::MeshShape::Brick, reader);
    SpriteItemColorBucketBall = reader.StringOr(value, "", "SpriteItemColorBucketBall", "");
    SpriteItemColorBucketBrick = reader.StringOr(value, "", "SpriteItemColorBucketBrick", "");
    FillDefaults();
}

// When the content cannot be loaded, what was held before stays and only gaps are filled, because
// the clearing happens in ReadJson. True means that the JSON was loaded, not that each field was
// usable: field errors go to the reader.
bool DataAsset::LoadFrom(engine::Resources& resources, std::string_view path) {
    auto content = resources.LoadJson(path);
    if (!content) {  // the resources logged why
        FillDefaults();
        return false;
    }
    JsonReader reader{std::string(path)};
    ReadJson(*content, reader);
    return true;
}

// Valid keys run from 0 to the size minus one. With 12 colours, keys 12 and -1 both log an error
// and give entry 0, while an empty palette gives a shared grey without logging. The result refers
// into the list, so copy the MaterialRef to keep it beyond a reload.
const engine::MaterialRef& DataAsset::Palette(int key) const {
    if (key >= 0 && key < paletteSize()) return listMaterials[static_cast<std::size_t>(key)];
    // Static because the function returns a reference, which must outlive the call.
    static const engine::MaterialRef kNone = std::make_shared<engine::Material>("M00_base", kGrey);
    if (listMaterials.empty()) return kNone;
    engine::Log::Error("DataAsset: colour key " + std::to_string(key) + " is outside the palette of " +
                       std::to_string(paletteSize()));
    return listMaterials.front();
}

// Only an exact match with the brick name selects the brick mesh; a misspelt name gets the default
// mesh with no error. The reference is to the member itself, so it sees a later reload.
const engine::MeshRef& DataAsset::MeshNamed(std::string_view name) const {
    return name == ModelTemplate::kMeshBrick ? MeshDefaultBrick : MeshDefault;
}

}  // namespace game
