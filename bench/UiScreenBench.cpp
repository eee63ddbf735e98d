// The CPU time of a full screen of UI: the gallery's every widget laid out, collected and turned into the
// batched mesh, as the renderer does once per drawn frame. No GL is involved. Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include "app/gallery/GalleryScene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace {

void FullUiScreen(benchmark::State& state) {
    engine::Platform platform;
    platform.SetScreenSize({540, 960});
    engine::WorldServices services;
    services.platform = &platform;
    engine::World world(services);
    app::RegisterGalleryScene(world.scenes());
    world.scenes().LoadScene(app::kGallerySceneIndex);
    world.Step();
    engine::Renderer renderer(nullptr);   // headless: Prepare only, no context
    renderer.Prepare(world, 0.5625f);      // the first pass rasterises the glyphs
    for (auto _ : state) {
        renderer.Prepare(world, 0.5625f);
        benchmark::DoNotOptimize(renderer.uiMesh().vertices().data());
    }
    state.counters["ui_vertices"] = double(renderer.stats().uiVertices);
    state.counters["ui_batches"] = double(renderer.stats().uiBatches);
    state.counters["instances_3d"] = double(renderer.stats().instances);
}
BENCHMARK(FullUiScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
