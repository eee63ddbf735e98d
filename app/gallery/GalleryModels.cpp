// Balls sit on a Fibonacci sphere, so they are spread evenly without a seam; colours follow longitude bands
// like a beach ball. One shared material per colour, as the game's palette does.
#include "app/gallery/GalleryModels.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/gallery/GalleryStyle.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace app::gallery {
namespace {

using engine::MaterialRef;

// Both models are assembled from many small child nodes that share one mesh and a few materials.
// Palette makes a new set of materials on each call, so the two models do not share theirs. The
// order of its colours matters: the builders pick by index, and the white at index 5 stands for
// uncoloured bricks.
std::vector<MaterialRef> Palette() {
    const glm::vec4 colors[] = {kAccent, kSun, kGo, kSky, kPlum, Rgb(255, 255, 255)};
    std::vector<MaterialRef> out;
    int i = 0;
    for (const glm::vec4& c : colors) out.push_back(std::make_shared<engine::Material>("Palette" + std::to_string(i++), c));
    return out;
}

void AddRenderer(engine::Node* node, const engine::MeshRef& mesh, const MaterialRef& material) {
    auto* r = node->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
}

}  // namespace

engine::Node* BuildBallModel(engine::Node* parent, int count) {
    engine::Node* model = parent->CreateChild("BallModel");
    const auto palette = Palette();
    const auto uncoloured = std::make_shared<engine::Material>("Uncoloured", Rgb(236, 226, 230));
    const auto sphere = std::make_shared<engine::Mesh>("Sphere", engine::MeshShape::Sphere);
    constexpr float kRadius = 1.75f;
    // The golden angle, about 2.4 radians or 137.5 degrees, turns each ball away from the one
    // before.
    const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    // Each ball gets an equal share of the shell's area, and the root of that share is the
    // spacing. For 420 balls it is about 0.303, and 0.97 shrinks it to 0.294.
    const float ball = kRadius * std::sqrt(4.0f * std::numbers::pi_v<float> / float(count)) * 0.97f;
    for (int i = 0; i < count; ++i) {
        // The half step keeps y off the poles: with 420 balls it starts at 0.9988, not 1.
        const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(count);
        const float r = std::sqrt(1.0f - y * y);
        const float a = golden * float(i);
        const glm::vec3 p(std::cos(a) * r, y, std::sin(a) * r);
        engine::Node* n = model->CreateChild("Ball");
        n->SetLocalPosition(p * kRadius);
        n->SetLocalScale(glm::vec3(ball));
        // Six longitude bands; the bottom cap is still to be coloured.
        const float longitude = std::atan2(p.z, p.x) + std::numbers::pi_v<float>;
        // A longitude of exactly two pi would give band 6; the remainder wraps it to 0.
        const int band = int(longitude / (2.0f * std::numbers::pi_v<float>) * 6.0f) % 6;
        // With 420 balls the limit leaves the last 59 uncoloured.
        AddRenderer(n, sphere, y < -0.72f ? uncoloured : palette[std::size_t(band)]);
    }
    return model;
}

engine::Node* BuildBrickModel(engine::Node* parent) {
    engine::Node* model = parent->CreateChild("BrickModel");
    const auto palette = Palette();
    const auto brick = std::make_shared<engine::Mesh>("Brick", engine::MeshShape::Brick);
    constexpr float kSize = 0.62f;
    const int layers[] = {5, 4, 3, 2, 1};
    float y = 0.0f;
    int layerIndex = 0;
    for (int side : layers) {
        // Centres each layer: for side 5 the offset is 2, so x runs from -2 to 2 bricks.
        const float offset = (float(side) - 1.0f) * 0.5f;
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z) {
                engine::Node* n = model->CreateChild("Brick");
                n->SetLocalPosition(glm::vec3((float(x) - offset) * kSize, y, (float(z) - offset) * kSize));
                n->SetLocalScale(glm::vec3(kSize * 0.98f, kSize * 0.98f, kSize * 0.98f));
                const bool edge = x == 0 || z == 0 || x == side - 1 || z == side - 1;
                // Edge bricks alternate between two neighbouring colours. The remainder by 5 keeps
                // white off the edge, and the single top brick gets a fixed colour.
                const std::size_t colour = layerIndex == 4 ? 1 : edge ? std::size_t((layerIndex + (x + z) % 2) % 5) : 5;
                AddRenderer(n, brick, palette[colour]);
            }
        y += kSize;
        ++layerIndex;
    }
    return model;
}

}  // namespace app::gallery
