// One world, scene, camera and renderer serve every picture: each shot replaces the model's nodes, frames the
// camera on the model's bounding sphere and renders over a key colour no palette colour is, which then
// becomes transparent. The frame is about four times the picture's size, so shrinking it smooths the edges.
#include "game/tools/ModelPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/data/DataAsset.h"
#include "game/data/DataConfig.h"
#include "game/data/DataConfigBall.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelTemplate.h"

namespace game {
namespace {

// The camera's background and KeyOut both take this constant, so the colour cleared to and the
// colour removed can't drift apart.
constexpr glm::u8vec3 kKey{255, 0, 255};
constexpr float kTurn = -28.0f;        // degrees about the vertical: the model's left side shows
constexpr float kLookDown = 14.0f;     // degrees the camera looks down
constexpr float kFieldOfView = 24.0f;  // narrow, for little perspective
constexpr float kFill = 0.9f;          // share of the frame's width the model's bounding sphere takes

// Faces read best straight on, and so do the models drawn as seen from above.
bool StraightOn(TypeModel type) {
    switch (type) {
        case TypeModel::Emoji_angry:
        case TypeModel::Emoji_Demon:
        case TypeModel::Emoji_eyes_heart:
        case TypeModel::Emoji_HeadBandage:
        case TypeModel::Emoji_mask:
        case TypeModel::Emoji_Poop:
        case TypeModel::Emoji_Robot:
        case TypeModel::Traffic_F1:
        case TypeModel::brick_airplane:
            return true;
        default:
            return false;
    }
}

// Goes through a throwaway Node so that a template's angles are applied in the engine's own axis
// order; a hand-written conversion could differ and tilt the parts.
glm::quat EulerTurn(const glm::vec3& euler) {
    engine::Node probe("turn");
    probe.SetLocalEulerAngles(euler);
    return probe.localRotation();
}

}  // namespace

// Holds what every shot shares. The world is given raw pointers to `platform` and `resources`, so
// both must outlive it; `camera` and `model` point at nodes the world's scene holds and are not to
// be deleted here.
struct ModelPictures::Stage {
    engine::Platform platform;
    engine::Resources resources;
    std::unique_ptr<engine::World> world;
    engine::Renderer renderer{nullptr};
    DataAsset asset;
    std::set<TypeModel> flags;
    engine::Node* camera = nullptr;
    engine::Node* model = nullptr;
    std::map<int, engine::MaterialRef> greys;  // the uncoloured look's shade of each key

    // The uncoloured look in a lighter or darker shade after the key's lightness, so that a tile's uncoloured
    // picture still shows which model it is (a grey flag is not every other grey flag) while reading as
    // not yet coloured.
    const engine::MaterialRef& Grey(int key) {
        // Each key's grey is made once and then reused. The returned reference stays good while
        // further keys are added, because std::map does not move its elements.
        auto it = greys.find(key);
        if (it != greys.end()) return it->second;
        // The weights add up to 1, so white gives 1 and black 0.
        const auto luma = [](glm::vec3 c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); };
        const glm::vec4 base = asset.Palette(0)->color();
        // Lightness 0 to 1 maps to a shade of 0.55 to 1: a key of lightness 0.5 gets 0.775. Even
        // the darkest key therefore stays a fairly light grey.
        const float shade = 0.55f + 0.45f * luma(glm::vec3(asset.Palette(key)->color()));
        // Scales key 0's colour until its lightness equals the shade, which keeps its tint. The
        // floor of 0.01 prevents a division by zero for a black base, and the cap keeps channels
        // within 1.
        const glm::vec3 rgb = glm::min(glm::vec3(base) * (shade / std::max(luma(glm::vec3(base)), 0.01f)), 1.0f);
        return greys[key] = std::make_shared<engine::Material>("Grey" + std::to_string(key), glm::vec4(rgb, 1.0f));
    }

    explicit Stage(std::filesystem::path root) : resources(std::move(root)) {
        platform.SetScreenSize({540, 960});  // the reference canvas, 1080 x 1920
        engine::WorldServices services;
        services.platform = &platform;
        services.resources = &resources;
        world = std::make_unique<engine::World>(services);
        asset.LoadFrom(resources);
        auto balls = DataConfigBall::Load(resources);
        if (auto it = balls->Catergorys.find(TypeCatergory::Flag); it != balls->Catergorys.end())
            flags.insert(it->second.begin(), it->second.end());
        // The callback captures `this` and fills in `camera`, which Shoot uses without a null
        // check; the scene must therefore be loaded before the first shot.
        world->scenes().Register(0, "Pictures", [this](engine::Scene& scene) {
            camera = scene.CreateRoot("Main Camera");
            camera->AddComponent<engine::Camera>();
        });
        world->scenes().LoadScene(0);
        world->Step();
        renderer.Attach(*world);
    }
    // Detach takes the world by reference, so it must come before the reset. Resetting here, not
    // in member order, ends the world while the renderer, assets, resources and platform still
    // exist.
    ~Stage() {
        renderer.Detach(*world);
        world.reset();
    }
};

ModelPictures::ModelPictures(std::filesystem::path contentRoot)
    : stage_(std::make_unique<Stage>(std::move(contentRoot))) {}

// Defined here, where Stage is a complete type; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
ModelPictures::~ModelPictures() = default;

// A category without a case yields None, which the icon loop in RunRenderPictures hands to Picture
// like any other model.
TypeModel ModelPictures::CategoryIconModel(TypeCatergory category) {
    switch (category) {
        case TypeCatergory::Flag:
            return TypeModel::Flag_USA;
        case TypeCatergory::Fruit:
            return TypeModel::Fruit_Strawberry;
        case TypeCatergory::Emoji:
            return TypeModel::Emoji_eyes_heart;
        case TypeCatergory::Trafic:
            return TypeModel::Traffic_car;
        default:
            return TypeModel::None;
    }
}

// Flattens the template's parts into one list of marble positions and keys, then leaves the
// drawing to Shoot. A missing file and a template that FromJson turns down end in the same error.
std::optional<RgbaImage> ModelPictures::Picture(TypeModel type, Look look, int size, std::string& error) {
    auto content = stage_->resources.LoadJson(ModelTemplate::ResourcePath(type));
    JsonReader reader(ModelTemplate::ResourcePath(type), false);
    auto model =
        content ? ModelTemplate::FromJson(*content, stage_->asset.paletteSize(), reader) : std::nullopt;
    if (!model) {
        error = "no template for " + std::string(NameOf(type));
        return std::nullopt;
    }
    std::vector<Draw> marbles;
    const glm::quat root = EulerTurn(model->rotation);
    for (const auto& part : model->parts) {
        const glm::quat turn = EulerTurn(part.rotation);
        // Innermost first: the part's turn, its offset, the model's scale, the model's turn. With
        // no turns, a scale of 2, an offset of (1,0,0) and a marble at (0,1,0), the result is
        // (2,2,0). Changing the order moves the parts relative to each other.
        for (const auto& m : part.marbles)
            marbles.push_back({root * (model->scale * (part.resetVector3 + turn * m.position)),
                               m.Number, look == Look::Uncoloured});
    }
    const bool turned = !stage_->flags.count(type) && !StraightOn(type);
    return Shoot(marbles, model->material == ModelMaterial::Brick, turned, size, false, error);
}

// A single marble of key 1 at the origin. The brick is turned to show its sides, while the ball is
// taken straight on.
std::optional<RgbaImage> ModelPictures::Marble(ModelMaterial material, int size, std::string& error) {
    return Shoot({{glm::vec3(0.0f), 1, false}}, material == ModelMaterial::Brick, material == ModelMaterial::Brick,
                 size, true, error);
}

std::optional<RgbaImage> ModelPictures::Shoot(const std::vector<Draw>& marbles, bool brick, bool turned,
                                              int size, bool square, std::string& error) {
    Stage& s = *stage_;
    // The previous shot's marbles must be gone before this one is framed, or they would appear in
    // the picture. The pointer is null only before the first shot.
    if (s.model) s.world->DestroyImmediate(s.model);
    s.model = s.camera->scene()->CreateRoot("Model");
    const engine::MeshRef mesh =
        s.asset.MeshNamed(brick ? ModelTemplate::kMeshBrick : ModelTemplate::kMeshBall);
    const glm::quat display = EulerTurn(glm::vec3(0.0f, turned ? kTurn : 0.0f, 0.0f));
    // Starts inside out so that the first marble sets both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Draw& d : marbles) {
        // The display turn is applied to each marble's position and rotation, not to the parent
        // node, so the box is measured on the model as the camera will see it.
        const glm::vec3 p = display * d.position;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        engine::Node* node = s.model->CreateChild("Marble");
        node->SetLocalPosition(p);
        node->SetLocalRotation(display);
        auto* r = node->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        r->sharedMaterial = d.grey ? s.Grey(d.key) : s.asset.Palette(d.key);
    }
    // Frame the bounding sphere: it spans kFill of the frame's width whatever the turn.
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // The box covers only the marbles' centres, so half a unit is added for their own extent.
    // Centres 3 apart give 1.5 + 0.5 = 2; a lone marble gives 0.5, where 0 would put the camera on
    // top of it.
    const float radius = glm::length(hi - lo) * 0.5f + 0.5f;
    auto* camera = s.camera->GetComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->backgroundColor = glm::vec4(glm::vec3(kKey) / 255.0f, 1.0f);
    const float aspect = 1080.0f / 1920.0f;
    // The field of view is taken as vertical, hence the factor of width over height.
    const float halfWidth = std::tan(glm::radians(kFieldOfView) / 2) * aspect;
    // tan(12°) × 0.5625 is about 0.12, and with the fill about 0.108, so the camera stands some
    // 9.3 radii away: about 4.6 units for a lone marble.
    const float distance = radius / (halfWidth * kFill);
    s.camera->SetLocalEulerAngles({turned ? kLookDown : 0.0f, 0.0f, 0.0f});
    // Backs away from the centre along the camera's own forward axis, +Z. The angles must be set
    // first, since this reads the resulting rotation.
    s.camera->SetLocalPosition(centre - s.camera->localRotation() * glm::vec3(0, 0, 1) * distance);
    // Grows with the distance, so the far side of a large model is not clipped.
    camera->farClip = distance + radius * 4 + 10;
    s.world->Step();

    const auto file = std::filesystem::temp_directory_path() / "mosaic3d-picture.png";
    if (!s.renderer.Screenshot(*s.world, file, error)) return std::nullopt;
    auto frame = RgbaImage::Load(file, error);
    // Removed before the load is checked, so an unreadable frame does not leave the file behind.
    std::filesystem::remove(file);
    if (!frame) return std::nullopt;
    // Must precede OpaqueBounds: until the background is transparent it would count as part of the
    // model.
    frame->KeyOut(kKey);
    auto bounds = frame->OpaqueBounds();
    if (!bounds) {
        error = "the model drew nothing";
        return std::nullopt;
    }
    // Cropped to the model with a small margin, so that a fill of the picture runs over the model itself
    // (a tile reveals the coloured picture from the bottom as parts finish), then shrunk to the picture.
    // A square picture (a bucket's icon, laid in a square slot) centres the model in it instead.
    const int margin = int(std::max(bounds->z, bounds->w) * 0.02f) + 1;
    glm::ivec4 crop(bounds->x - margin, bounds->y - margin, bounds->z + 2 * margin, bounds->w + 2 * margin);
    if (square) {
        const int side = std::max(crop.z, crop.w);
        // Grows the shorter side about the same centre: a 100 x 60 crop at (10, 20) becomes 100 x
        // 100 at (10, 0).
        crop = {crop.x + crop.z / 2 - side / 2, crop.y + crop.w / 2 - side / 2, side, side};
    }
    // The longer side becomes `size` and the other follows in proportion: 438 x 318 at size 256
    // gives 256 x 186. The minimum of 1 below keeps a very thin model from rounding to nothing.
    const float k = float(size) / float(std::max(crop.z, crop.w));
    RgbaImage picture = frame->Crop(crop).Resized(std::max(1, int(std::lround(crop.z * k))),
                                                  std::max(1, int(std::lround(crop.w * k))));
    picture.Quantize(4);
    return picture;
}

int RunRenderPictures(const std::vector<std::string>& args) {
    std::string contentDir;
    int size = ModelPictures::kPictureSize;
    std::set<TypeModel> only;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option given last, without its value, matches neither option branch and falls through
        // to the usage message.
        if (args[i] == "--content" && i + 1 < args.size()) {
            contentDir = args[++i];
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            // atoi gives 0 for text that is not a number, which the range check then refuses.
            size = std::atoi(args[++i].c_str());
            if (size < 16 || size > 1024) {
                std::fprintf(stderr, "render-pictures: --size takes 16 to 1024\n");
                return 2;
            }
        } else if (auto type = TypeModelFromName(args[i]); type && *type != TypeModel::None) {
            only.insert(*type);
        } else {
            std::fprintf(stderr,
                         "usage: mosaic3d tool render-pictures [--content DIR] [--size N] [NAME...]\n");
            return 2;
        }
    }
    const std::filesystem::path root = contentDir.empty() ? engine::Resources::DefaultRoot("/proc/self/exe")
                                                          : std::filesystem::path(contentDir);
    engine::Resources resources(root);
    auto balls = DataConfigBall::Load(resources);
    auto bricks = DataConfig::Load(resources);
    DataAsset asset;
    asset.LoadFrom(resources);
    // Checked before ModelPictures sets up its world and renderer, so a wrong folder ends early.
    if (balls->AssetModels.empty() && bricks->AssetModels.empty()) {
        std::fprintf(stderr, "render-pictures: %s has no catalogue of models\n", root.string().c_str());
        return 1;
    }
    ModelPictures pictures(root);
    int failures = 0, written = 0;
    // `error` has to stay a reference: callers pass the same string to Picture within the call,
    // and a copy could be taken before Picture fills it in.
    auto write = [&](const std::optional<RgbaImage>& image, const std::string& path,
                     const std::string& error) {
        // A copy, because Save puts its own reason here when the picture was rendered but could
        // not be written.
        std::string why = error;
        if (image && image->Save(root / (path + ".png"), why)) {
            ++written;
            return;
        }
        std::fprintf(stderr, "render-pictures: %s: %s\n", path.c_str(), why.c_str());
        ++failures;
    };
    // The cast gives both pointers one type, which the braced list needs; the ball catalogue is
    // used through its DataConfig base.
    for (const DataConfig* config : {static_cast<const DataConfig*>(balls.get()), bricks.get()})
        for (const auto& [type, sprites] : config->AssetModels) {
            if (!only.empty() && !only.count(type)) continue;
            std::string error;
            write(pictures.Picture(type, ModelPictures::Look::Coloured, size, error),
                  sprites.SpriteModelFullColor, error);
            write(pictures.Picture(type, ModelPictures::Look::Uncoloured, size, error),
                  sprites.SpriteModelDefault, error);
        }
    // Naming models limits the run to their own pictures; category and bucket icons are redrawn
    // only in a full run.
    if (only.empty()) {
        for (const auto& [category, icon] : balls->IconsCatergory) {
            std::string error;
            write(pictures.Picture(ModelPictures::CategoryIconModel(category), ModelPictures::Look::Coloured,
                                   size, error),
                  icon, error);
        }
        std::string error;
        // Bucket icons are half the model pictures' size: 128 pixels at the default 256.
        write(pictures.Marble(ModelMaterial::Ball, size / 2, error), asset.SpriteItemColorBucketBall, error);
        write(pictures.Marble(ModelMaterial::Brick, size / 2, error), asset.SpriteItemColorBucketBrick,
              error);
    }
    std::printf("render-pictures: %d picture(s) written under %s\n", written, root.string().c_str());
    // A failed picture does not stop the run; the rest are still written, and any failure makes
    // the result 1.
    return failures ? 1 : 0;
}

}  // namespace game
