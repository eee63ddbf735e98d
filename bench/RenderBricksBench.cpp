// A frame of the game's renderer with 2,000 studded bricks at 540x960 under the window's GL (run it under
// Xvfb with Mesa's llvmpipe). The goal is a frame within 16.7 ms. Two models: a solid block (most faces
// hidden by neighbours) and a one-layer slab seen from above, where every stud shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace {

constexpr glm::ivec2 kSize{540, 960};

struct Layout {
    glm::ivec3 count;
    glm::vec3 angles;
};
constexpr Layout kBlock{{10, 20, 10}, {-20, 30, 0}};  // seen from the front and a little above
constexpr Layout kSlab{{40, 1, 50}, {-60, 20, 0}};    // tipped towards the camera: all its studs in view

void RunBricks(benchmark::State& state, const Layout& layout) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1080x1920x24\"");
        return;
    }
    auto window = engine::Window::Open("brick bench", kSize);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    engine::Platform platform;
    platform.SetScreenSize(kSize);
    engine::WorldServices services;
    services.platform = &platform;
    engine::World world(services);
    engine::Node* model = nullptr;
    // 2,000 bricks filling about the view's width.
    world.scenes().Register(0, "Bricks", [&](engine::Scene& scene) {
        engine::Node* camera = scene.CreateRoot("Main Camera");
        camera->SetLocalPosition({0, 0, -16});
        camera->AddComponent<engine::Camera>();
        model = scene.CreateRoot("Model");
        model->SetLocalEulerAngles(layout.angles);
        auto brick = std::make_shared<engine::Mesh>("Brick", engine::MeshShape::Brick);
        std::vector<engine::MaterialRef> palette;
        for (int i = 0; i < 6; ++i)
            palette.push_back(std::make_shared<engine::Material>(
                "P", glm::vec4(0.9f - 0.1f * i, 0.4f + 0.08f * i, 0.5f, 1)));
        const float kSizeOfBrick = 5.0f / float(std::max(layout.count.x, layout.count.z));
        const glm::vec3 middle = (glm::vec3(layout.count) - 1.0f) * 0.5f;
        for (int x = 0; x < layout.count.x; ++x)
            for (int y = 0; y < layout.count.y; ++y)
                for (int z = 0; z < layout.count.z; ++z) {
                    engine::Node* n = model->CreateChild("Brick");
                    n->SetLocalPosition((glm::vec3(x, y, z) - middle) * kSizeOfBrick);
                    n->SetLocalScale(glm::vec3(kSizeOfBrick * 0.98f));
                    auto* r = n->AddComponent<engine::MeshRenderer>();
                    r->mesh = brick;
                    r->sharedMaterial = palette[std::size_t((x + y + z) % 6)];
                }
    });
    world.scenes().LoadScene(0);
    engine::Renderer renderer(window.get());
    renderer.Attach(world);
    world.Step();
    for (auto _ : state) {
        model->Rotate({0, 0.2f, 0});
        world.Step();
        glFinish();
    }
    renderer.Detach(world);
    state.counters["bricks"] = double(renderer.stats().instances);
    state.counters["drawn"] = double(renderer.stats().framesDrawn);
}
void GameRendererBricks(benchmark::State& state) {
    RunBricks(state, kBlock);
}
void GameRendererBricksStudsUp(benchmark::State& state) {
    RunBricks(state, kSlab);
}
BENCHMARK(GameRendererBricks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GameRendererBricksStudsUp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
