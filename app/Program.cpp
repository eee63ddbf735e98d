// Headless and scripted runs step a manual clock by exactly 1/60 s a frame, so that the same seed and script
// give the same run; a plain windowed run follows the real clock.
#include "app/Program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

#include "app/FramePacer.h"
#include "app/StartupMarks.h"
#include "app/automation/AdsCommands.h"
#include "app/automation/CommandRegistry.h"
#include "app/automation/EngagementCommands.h"
#include "app/automation/GameplayCommands.h"
#include "app/automation/ScreenCommands.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/ServiceCommands.h"
#include "app/automation/StartupSections.h"
#include "app/automation/StateDump.h"
#include "app/frontend/FrontEnd.h"
#include "app/frontend/FrontEndCommands.h"
#include "app/gallery/GalleryScene.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryPolicy.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartupScene.h"
#include "sdk/Sdk.h"

namespace app {
namespace {

constexpr double kFixedStep = 1.0 / 60.0;
volatile std::sig_atomic_t gStopSignal = 0;
volatile std::sig_atomic_t gDumpSignal = 0;

void OnStopSignal(int) { gStopSignal = 1; }
void OnDumpSignal(int) { gDumpSignal = 1; }

// Runs `open` on a thread of its own, or here when no thread can be had.
template <class Open>
auto OpenBeside(Open open) -> std::future<decltype(open())> {
    try {
        return std::async(std::launch::async, open);
    } catch (const std::system_error&) {
        std::promise<decltype(open())> done;
        done.set_value(open());
        return done.get_future();
    }
}

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// A tester (or a program playing with the real mouse) reads the running game's state this way without a script
// that would step the clock or touch the input. Without a dump file SIGUSR1 keeps its default meaning.
void InstallDumpSignal() {
    struct sigaction action {};
    action.sa_handler = OnDumpSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

std::optional<int> FindScene(const engine::SceneManager& scenes, const std::string& name) {
    for (int index = 0; index < 64; ++index)
        if (scenes.IsRegistered(index) && (scenes.NameOf(index) == name || std::to_string(index) == name))
            return index;
    return std::nullopt;
}

}  // namespace

int RunProgram(const Options& options) {
    engine::Log::SetEchoTraces(options.verbose);
    // A sanitizer's allocator takes no such setting; the game runs as well without it, only holding more.
    if (!engine::MemoryPolicy::Apply()) engine::Log::Trace("memory: the C library kept its own rule for large blocks");

    CommandRegistry commands;
    AddCoreCommands(commands);
    AddFrontEndCommands(commands);
    AddGameplayCommands(commands);
    AddScreenCommands(commands);
    AddAdsCommands(commands);
    AddServiceCommands(commands);
    AddEngagementCommands(commands);
    StateDump dump;
    AddCoreSections(dump);
    AddFrontEndSections(dump);
    AddGameplaySections(dump);
    AddScreenSections(dump);
    AddAdsSections(dump);
    AddServiceSections(dump);
    AddStartupSections(dump);
    AddEngagementSections(dump);

    std::optional<Script> script;
    if (options.script) {
        std::string error;
        script = LoadScript(*options.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (auto problems = commands.Check(*script); !problems.empty()) {
            for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
            return 2;
        }
    }

    // From here on a stop signal ends the run the orderly way, even one that comes while the game is loading.
    InstallStopSignals();
    if (options.dump) InstallDumpSignal();
    const bool fixedStep = options.headless || options.script.has_value();
    engine::ManualClock manualClock;
    engine::SteadyClock steadyClock;
    const engine::Clock& clock = fixedStep ? static_cast<const engine::Clock&>(manualClock) : steadyClock;
    engine::WallClock wallClock;
    if (options.now) wallClock.StartAt(*options.now, clock);

    const std::filesystem::path dataDir = options.dataDir.value_or(engine::SaveStore::DefaultDirectory());
    std::unique_ptr<engine::DataFolderLock> folderLock;
    std::string lockError;
    switch (engine::DataFolderLock::Acquire(dataDir, folderLock, lockError)) {
        case engine::DataFolderLock::Result::Held:
            break;
        case engine::DataFolderLock::Result::InUse:
            std::fprintf(stderr, "mosaic3d: another game is already running on the data folder %s\n",
                         dataDir.string().c_str());
            return kExitDataFolderInUse;
        case engine::DataFolderLock::Result::Unavailable:
            engine::Log::Error("data folder cannot be locked (" + lockError +
                               "); a second game on this folder would not be noticed");
            break;
    }
    // A window opens beside the store: making a new store waits on the disk, a window on the display and the GL
    // driver, and neither needs the other. The folder is locked already, and nothing writes before the store
    // is there.
    const std::filesystem::path storeFile = dataDir / engine::SaveStore::kFileName;
    std::future<std::unique_ptr<engine::SaveStore>> opening;
    if (!options.headless) opening = OpenBeside([&] { return engine::SaveStore::Open(storeFile, wallClock); });
    engine::Resources resources(engine::Resources::DefaultRoot("/proc/self/exe"));
    engine::Platform platform;
    platform.SetHeadless(options.headless);
    platform.SetScreenSize(options.size);

    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        // Without a display SDL falls back to a driver that draws nowhere, and the game would run unseen.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            std::fprintf(stderr,
                         "mosaic3d: no display to open a window on (DISPLAY is not set); run headless with "
                         "--headless, or in a virtual display with xvfb-run -a\n");
            return 3;
        }
        game::StartupScene::DrawGlyphsAhead();
        window = engine::Window::Open("Mosaic 3D", options.size);
        if (!window) {
            std::fprintf(stderr,
                         "mosaic3d: no window could be opened; run headless with --headless, or in a virtual "
                         "display with xvfb-run -a\n");
            return 3;
        }
        StartupMarks::Mark("window-and-gl-context");
    }
    std::unique_ptr<engine::SaveStore> saves =
        opening.valid() ? opening.get() : engine::SaveStore::Open(storeFile, wallClock);
    engine::PrefStore prefs(*saves);
    StartupMarks::Mark("data-folder-and-store");

    sdk::SdkSettings sdkSettings;
    sdkSettings.remoteConfigUrl = options.remoteConfigUrl;
    sdkSettings.analyticsUrl = options.analyticsUrl;
    sdkSettings.dataDir = dataDir;
    sdkSettings.platform = &platform;
    sdkSettings.ads.consentRegion = sdk::ParseConsentRegion(options.consentRegion).value_or(sdk::ConsentRegion::Other);
    sdkSettings.ads.seed = options.seed;
    sdk::Sdk services(sdkSettings);

    int exitCode = 0;
    {
        engine::WorldServices worldServices{&clock, saves.get(), &prefs, &resources, &platform, options.seed,
                                            &wallClock};
        worldServices.afterFocusLost = [&saves] { saves->WaitUntilWritten(); };
        engine::World world(worldServices);
        services.Attach(world);
        // The services outlive this world, so every way out of this scope (an early error return included) must
        // detach them before the world is gone.
        struct DetachServices {
            sdk::Sdk& services;
            ~DetachServices() { services.Detach(); }
        } detachServices{services};
        if (window) world.AddSystem(engine::FrameStage::Platform, window.get());
        FrontEnd frontEnd(world, window.get());
        engine::Physics physics;
        physics.Attach(world);

        game::RegisterGameScenes(world.scenes());
        RegisterGalleryScene(world.scenes());
        int startScene = game::kStartupSceneIndex;
        if (options.scene) {
            auto found = FindScene(world.scenes(), *options.scene);
            if (!found) {
                std::fprintf(stderr, "mosaic3d: no scene named '%s'\n", options.scene->c_str());
                return 2;
            }
            startScene = *found;
        }
        world.scenes().LoadScene(startScene);
        StartupMarks::Mark("start-scene-built");

        std::optional<ScriptRunner> runner;
        if (script) runner.emplace(std::move(*script), commands, ScriptContext{world, platform, dump});

        FramePacer pacer;
        long framesRun = 0;
        bool firstFrameMarked = false;
        if (runner) runner->Step();
        while (!gStopSignal) {
            if (runner && runner->finished()) break;
            if (options.frames && framesRun >= *options.frames) break;
            if (window && window->quitRequested()) break;
            if (fixedStep) manualClock.Advance(kFixedStep);
            world.Frame();
            ++framesRun;
            if (!firstFrameMarked && StartupMarks::Enabled() && frontEnd.renderer().stats().framesDrawn > 0) {
                frontEnd.renderer().WaitForGpu();
                StartupMarks::Mark("first-drawn-frame");
                firstFrameMarked = true;
            }
            if (runner) runner->Step();
            if (gDumpSignal) {
                gDumpSignal = 0;
                dump.WriteTo(*options.dump, world);   // logs a failure; the run goes on
            }
            if (window) {
                pacer.SetFramesPerSecond(platform.targetFrameRate());  // the frame-rate policy the game set
                pacer.WaitForNextFrame();
            }
        }
        if (runner) exitCode = runner->exitCode();

        // Leaving is a focus loss first, so that everything that saves on focus loss has saved.
        world.SendApplicationFocus(false);
        prefs.Flush();
        if (options.dump && !dump.WriteTo(*options.dump, world) && exitCode == 0) exitCode = 1;
        if (window) world.RemoveSystem(window.get());
        physics.Detach();
    }
    prefs.Flush();
    return exitCode;
}

}  // namespace app
