// The process's CPU use while nothing on screen moves, at the 60 fps target in a window (run it under Xvfb
// with Mesa's llvmpipe): the gallery standing still and the game's material screen after the welcome screen,
// against an empty paced clear-and-swap loop. The frames still run; the renderer redoes nothing while nothing
// changed. Reported as `cpu_percent` of one core, with the share of measured frames whose lists were built.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/frontend/FrontEnd.h"
#include "app/gallery/GalleryScene.h"
#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "game/startup/MenuController.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr double kSeconds = 4.0;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs `frame` at 60 per second for `seconds` of wall time, sleeping out each frame's rest.
template <class Frame>
double PacedCpuPercent(Frame frame, double seconds = kSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    const double cpuStart = CpuSeconds();
    const auto start = Clock::now();
    auto next = start;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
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

engine::Node* FindActive(engine::Scene* scene, const std::string& name) {
    for (std::size_t i = 0; scene && i < scene->rootCount(); ++i) {
        engine::Node* root = scene->root(i);
        engine::Node* found = root->name() == name ? root : root->FindInDescendants(name);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

struct StillScreen {
    std::function<void(engine::World&)> load;    // registers and loads the scene
    std::function<bool(engine::World&)> ready;   // the screen is up and what it times has come
    double maxWaitSeconds = 0.0;  // paced frames for at most this long until it is ready
    double settleSeconds = 1.0;   // then paced frames on it: tweens run out, glyphs are made
};

// Opens a 540x960 window, loads the screen, lets it settle and measures it standing still.
void MeasureStill(benchmark::State& state, engine::WorldServices services, const StillScreen& screen) {
    if (!HasDisplay(state)) return;
    auto window = engine::Window::Open("idle bench", {540, 960});
    engine::Platform platform;
    platform.SetScreenSize({540, 960});
    platform.SetHeadless(false);
    engine::SteadyClock clock;
    services.clock = &clock;
    services.platform = &platform;
    engine::World world(services);
    world.AddSystem(engine::FrameStage::Platform, window.get());
    double percent = 0;
    {
        app::FrontEnd frontEnd(world, window.get());
        engine::Physics physics;
        physics.Attach(world);
        screen.load(world);
        constexpr double kPoll = 0.25;
        for (double waited = 0; waited < screen.maxWaitSeconds && !screen.ready(world); waited += kPoll)
            PacedCpuPercent([&] { world.Frame(); }, kPoll);
        PacedCpuPercent([&] { world.Frame(); }, screen.settleSeconds);
        if (!screen.ready(world)) {
            state.SkipWithError("the screen to measure did not come up");
        } else {
            const engine::Renderer::Stats before = frontEnd.renderer().stats();
            for (auto _ : state) percent = PacedCpuPercent([&] { world.Frame(); });
            const engine::Renderer::Stats& after = frontEnd.renderer().stats();
            const double frames = double(after.framesDrawn + after.framesSkipped - before.framesDrawn -
                                         before.framesSkipped);
            state.counters["prepared_percent"] =
                frames > 0 ? double(after.framesPrepared - before.framesPrepared) / frames * 100.0 : 0.0;
            state.counters["drawn"] = double(after.framesDrawn - before.framesDrawn);
        }
        physics.Detach();
    }
    world.RemoveSystem(window.get());
    state.counters["cpu_percent"] = percent;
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
    StillScreen screen;
    screen.load = [](engine::World& world) {
        app::RegisterGalleryScene(world.scenes());
        world.scenes().LoadScene(app::kGallerySceneIndex);
    };
    screen.ready = [](engine::World&) { return true; };
    MeasureStill(state, {}, screen);
}
BENCHMARK(StillGallery)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A later run in a fresh data folder (a first run stops at the age gate): the loading screen brings the game
// scene in, which opens on the material choice. It is measured once what comes by itself has come: the daily
// gift offered over it with its second button, and the banner that follows the collapsible one's six seconds
// (the next collapsible comes at the banner refresh, half a minute after the first).
void StillMaterialScreen(benchmark::State& state) {
    std::error_code ec;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mosaic-idle-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    {
        std::unique_ptr<engine::SaveStore> saves =
            engine::SaveStore::Open(data / engine::SaveStore::kFileName);
        saves->Save(game::MenuController::KeyFirstTime, true);
        engine::PrefStore prefs(*saves);
        engine::Resources resources(engine::Resources::DefaultRoot("/proc/self/exe"));
        StillScreen screen;
        screen.load = [](engine::World& world) {
            game::RegisterGameScenes(world.scenes());
            world.scenes().LoadScene(game::kStartupSceneIndex);
        };
        screen.ready = [](engine::World& world) {
            engine::Scene* game = world.scenes().GetSceneByBuildIndex(game::kGameSceneIndex);
            engine::Scene* ads = &world.scenes().persistentScene();
            return FindActive(game, "PopupChooseMateralModel") && FindActive(game, "BtnNoThank") &&
                   FindActive(ads, "TestAdBanner") && !FindActive(ads, "TestAdCollapsible");
        };
        screen.maxWaitSeconds = 20.0;   // the loading sequence switches scenes after 9.75 s
        MeasureStill(state, {nullptr, saves.get(), &prefs, &resources, nullptr, 1}, screen);
        prefs.Flush();
    }
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(StillMaterialScreen)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
