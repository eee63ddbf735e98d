// The process's CPU use while nothing on screen moves, at the 60 fps target in a window (run it under Xvfb
// with Mesa's llvmpipe): the gallery standing still, against an empty paced clear-and-swap loop. The frames
// still run; the renderer skips drawing a picture it already shows. Reported as `cpu_percent` of one core.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/frontend/FrontEnd.h"
#include "app/gallery/GalleryScene.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

namespace {

constexpr double kSeconds = 4.0;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs `frame` at 60 per second for kSeconds of wall time, sleeping out each frame's rest.
template <class Frame>
double PacedCpuPercent(Frame frame) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    const double cpuStart = CpuSeconds();
    const auto start = Clock::now();
    auto next = start;
    while (Clock::now() - start < std::chrono::duration<double>(kSeconds)) {
        frame();
        next += period;
        std::this_thread::sleep_until(next);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return (CpuSeconds() - cpuStart) / wall * 100.0;
}

bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1080x1920x24\"");
    return false;
}

void EmptyClearAndSwapLoop(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    auto window = engine::Window::Open("idle bench", {540, 960});
    double percent = 0;
    for (auto _ : state) percent = PacedCpuPercent([&] { window->Present({0.98f, 0.81f, 0.81f, 1}); });
    state.counters["cpu_percent"] = percent;
}
BENCHMARK(EmptyClearAndSwapLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void StillGallery(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    auto window = engine::Window::Open("idle bench", {540, 960});
    engine::Platform platform;
    platform.SetScreenSize({540, 960});
    platform.SetHeadless(false);
    engine::SteadyClock clock;
    engine::WorldServices services;
    services.clock = &clock;
    services.platform = &platform;
    engine::World world(services);
    world.AddSystem(engine::FrameStage::Platform, window.get());
    double percent = 0;
    {
        app::FrontEnd frontEnd(world, window.get());
        app::RegisterGalleryScene(world.scenes());
        world.scenes().LoadScene(app::kGallerySceneIndex);
        for (int i = 0; i < 30; ++i) world.Frame();   // settle: glyphs rasterised, first pictures drawn
        for (auto _ : state) percent = PacedCpuPercent([&] { world.Frame(); });
    }
    world.RemoveSystem(window.get());
    state.counters["cpu_percent"] = percent;
}
BENCHMARK(StillGallery)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
