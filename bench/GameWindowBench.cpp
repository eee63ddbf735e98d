// The whole game in a 540x960 window, as a player meets it (run it under Xvfb with Mesa's llvmpipe): start to
// the first interactive frame of the material screen, every selection list opened once, then the catalogue's
// largest ball model coloured to the end by a held finger. Prints the start-up times, the peak memory and the
// colouring frames' times. A plain program rather than a Google Benchmark: start-up and peak memory happen
// once per process.
//
//   GameWindowBench [--shipped] [--seconds S] [--split] [--start-only] [--baseline]
//     --shipped    colour the catalogue's own Emoji_Demon (1,107 marbles) instead of
//     bench/models/Emoji_Demon.json
//     --seconds S  stop colouring after S seconds of held finger (default: colour the whole model)
//     --split      then time frames with the 3D view and the UI each switched off (with --seconds 5: before
//                  the first progress popup)
//     --start-only stop at the material screen's first interactive frame
//     --baseline   only the window, its GL context and the renderer drawing an empty view for a second,
//                  then the same with every pass built and an empty frame drawn through the smoothed
//                  target: the peak memory every run pays before the game loads anything. A full run starts
//                  one of these beside itself, so that the game's own share is measured on the same machine.
//
// bench/models/Emoji_Demon.json is the same Demon made by the content pipeline at a radius of 12.05 in place
// of 9 (tools/modelgen/emoji.py, then `mosaic3d tool prepare-template`): 2,005 marbles in 15 parts, within
// the authoring rules. It stands in for the shipped template in a scratch copy of content/ (links to
// everything else), so the game loads it by its usual path, PrefabModelBall/Emoji_Demon, with the Demon's
// pictures.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FramePacer.h"
#include "app/automation/AdsCommands.h"
#include "bench/FramePercentile.h"
#include "app/automation/CommandRegistry.h"
#include "app/automation/GameSceneLookup.h"
#include "app/automation/GameplayCommands.h"
#include "app/automation/ScreenCommands.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/StateDump.h"
#include "app/frontend/FrontEnd.h"
#include "app/frontend/FrontEndCommands.h"
#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryPolicy.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "game/data/KeyES3Manager.h"
#include "game/data/TypeModel.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/PartTheModel.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupProcessController.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/startup/MenuController.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 kWindowSize{540, 960};
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr const char* kModelName = "Emoji_Demon";
constexpr const char* kPicturePrefix = "Sprites/Models/";
constexpr long kMostColouringFrames = 60L * 60 * 10;

// The tour of the selection screens before the pick: every ball category's list and the brick list are shown
// (and so drawn, which is when their tiles' pictures become textures), each by a tap on its real button.
// The day's gift comes up over the material screen on a first run and is closed for the day first.
constexpr const char* kTourScript = R"(
until 3 /visible contains PopupDaily
tap PopupDaily/Card/BtnClose
tap BtnMagnetBall
wait 0.5
tap Flag
wait 0.5
tap BtnBackUIListModel
wait 0.5
tap Fruit
wait 0.5
tap BtnBackUIListModel
wait 0.5
tap Emoji
wait 0.5
tap BtnBackUIListModel
wait 0.5
tap Trafic
wait 0.5
tap BtnBackUIListModel
wait 0.5
tap BtnBack
wait 0.5
tap BtnMagnetBrick
wait 0.5
tap BtnBack
wait 0.5
)";

// Then the pick, through the `open` command, which does what the model's tile does.
constexpr const char* kPickScript = R"(
open Emoji_Demon
wait 1
)";

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Seconds from the exec of this process to now, from the start time in /proc/self/stat (10 ms ticks).
std::optional<double> SecondsSinceExec() {
    std::ifstream file("/proc/self/stat");
    std::string text;
    std::getline(file, text);
    const auto close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int field = 3; field < 22; ++field) fields >> skip;  // field 22 is the start time
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return std::nullopt;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 -
           double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS"), or -1.
long StatusKb(const std::string& key) {
    std::ifstream file("/proc/self/status");
    for (std::string line; std::getline(file, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

double Mb(long kb) {
    return double(kb) / 1024.0;
}

// The game's content with the 2,005-marble Demon in place of the shipped one, in a scratch folder.
fs::path MakeScratchContent(const fs::path& content, const fs::path& scratch) {
    const fs::path root = scratch / "content";
    fs::create_directories(root / "PrefabModelBall");
    for (const auto& entry : fs::directory_iterator(content))
        if (entry.path().filename() != "PrefabModelBall")
            fs::create_symlink(entry.path(), root / entry.path().filename());
    const std::string model = std::string(kModelName) + ".json";
    for (const auto& entry : fs::directory_iterator(content / "PrefabModelBall"))
        if (entry.path().filename() != model)
            fs::create_symlink(entry.path(), root / "PrefabModelBall" / entry.path().filename());
    fs::copy_file(fs::path(MOSAIC_SOURCE_DIR) / "bench" / "models" / model, root / "PrefabModelBall" / model);
    return root;
}

// A player's save with every other model under way: its first part coloured, the next one revealed. Each
// tile then draws both its pictures (a fresh tile's coloured picture has nothing to show), so the tour loads
// every picture but the Demon's coloured one, which its progress popup shows at the first quarter.
nlohmann::json EveryModelUnderWay(const fs::path& content) {
    nlohmann::json all = nlohmann::json::array();
    for (const char* folder : {"PrefabModelBall", "PrefabModelBrick"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(content / folder, ec)) {
            if (entry.path().stem() == kModelName || entry.path().extension() != ".json") continue;
            const nlohmann::json model = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
            if (!model.is_object() || !model.contains("type") || !model.contains("parts")) continue;
            const auto type = game::TypeModelFromName(model["type"].get<std::string>());
            if (!type) continue;
            nlohmann::json parts = nlohmann::json::array();
            for (std::size_t p = 0; p < model["parts"].size(); ++p) {
                const nlohmann::json& part = model["parts"][p];
                nlohmann::json ids = nlohmann::json::array();
                if (p == 0)
                    for (std::size_t m = 0; m < part["marbles"].size(); ++m) ids.push_back(m);
                parts.push_back({part["typePart"], {{"listIdMarblesFillColor", ids}, {"IsShow", p <= 1}}});
            }
            all.push_back({static_cast<int>(*type),
                           {{"IsPlay", true}, {"IsDone", false}, {"DataPartTheModel", parts}}});
        }
    }
    return {{"DataAll", all}};
}

struct Options {
    bool shipped = false;
    bool split = false;
    bool startOnly = false;
    bool baseline = false;
    std::optional<double> seconds;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--shipped") {
            options.shipped = true;
        } else if (arg == "--start-only") {
            options.startOnly = true;
        } else if (arg == "--baseline") {
            options.baseline = true;
        } else if (arg == "--split") {
            options.split = true;
        } else if (arg == "--seconds" && i + 1 < argc) {
            options.seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: GameWindowBench [--shipped] [--seconds S] [--split] [--start-only] "
                         "[--baseline]\n");
            return std::nullopt;
        }
    }
    return options;
}

// The frame loop of a windowed run (app/Program.cpp): the real clock, paced to 60 frames a second. Each
// frame's work is timed from the start of World::Frame to its end (the swap included, the pacing sleep not).
class Loop {
  public:
    Loop(engine::World& world, engine::Renderer& renderer, engine::Window& window)
        : world_(world), renderer_(renderer), window_(window) {}

    struct Frame {
        Clock::time_point start, end, next;  // next: when the pacer let the next frame start
        bool drawn = false;
    };

    // One frame; false when the window was asked to close.
    bool Run(Frame* out = nullptr) {
        if (window_.quitRequested()) return false;
        const uint64_t drawnBefore = renderer_.stats().framesDrawn;
        Frame frame;
        frame.start = Clock::now();
        world_.Frame();
        frame.end = Clock::now();
        frame.drawn = renderer_.stats().framesDrawn != drawnBefore;
        if (frame.drawn) NotePictures();
        pacer_.WaitForNextFrame();
        frame.next = Clock::now();
        if (out) *out = frame;
        return true;
    }

    // The model pictures that have been drawn (each was a texture while it was shown).
    const std::set<std::string>& picturesDrawn() const { return pictures_; }

  private:
    void NotePictures() {
        for (const engine::UiBatch& batch : renderer_.uiMesh().batches())
            if (batch.indexCount > 0 && batch.texture.rfind(kPicturePrefix, 0) == 0)
                pictures_.insert(batch.texture);
    }

    engine::World& world_;
    engine::Renderer& renderer_;
    engine::Window& window_;
    app::FramePacer pacer_;
    std::set<std::string> pictures_;
};

// The material screen's Start wires its buttons, then builds the selection screens' tiles.
bool MaterialScreenBuilt(engine::World& world) {
    auto* ball = app::FindInGameScene<game::PopupChooseModelBall>(world);
    return ball && !ball->DictPrefabItemModels.empty();
}

int CountPictureFiles(const fs::path& content) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(content / kPicturePrefix, ec))
        if (entry.path().extension() == ".png") ++count;
    return count;
}

struct Colouring {
    std::vector<double> frameMs;  // frames with the finger down on the model and no popup up
    long frames = 0, popups = 0, launches = 0, inFlightSum = 0;
    int maxInFlight = 0;
    double heldSeconds = 0;
    bool done = false;
};

// Holds a finger on the middle of the touch surface, as the `hold` command does, lifting it only to press
// "continue" on the progress popup at each quarter, until the model is finished (or `seconds` have passed).
bool Colour(engine::World& world, Loop& loop, std::optional<double> seconds, Colouring& out) {
    auto* controller = app::FindInGameScene<game::GamePlayController>(world);
    auto* popup = app::FindInGameScene<game::PopupProcessController>(world);
    game::PopupUIGamePlay* screen = controller ? controller->UIGamePlay.get() : nullptr;
    engine::Node* surface = screen ? screen->InputController.get() : nullptr;
    if (!controller || !popup || !surface || !controller->model.get()) {
        std::fprintf(stderr, "GameWindowBench: the model is not open: nothing to colour\n");
        return false;
    }
    engine::Input& input = engine::Input::For(world);
    engine::UiTree::LayoutAll(world);
    const glm::vec2 at = surface->GetComponent<engine::RectTransform>()->canvasRect().center();
    const int launchesBefore = controller->launchCount();
    bool down = false;
    int settle = 0;  // frames left before the next press after a popup was closed
    const Clock::time_point start = Clock::now();
    for (long frames = 0;; ++frames) {
        // A popup nothing here knows how to close would hold play for ever.
        if (frames > kMostColouringFrames) {
            std::fprintf(stderr, "GameWindowBench: the model was not finished in %ld frames\n", frames);
            return false;
        }
        const game::ModelController* model = controller->model.get();
        if (!model) break;
        if (model->isDone || (seconds && Ms(Clock::now() - start) > *seconds * 1000.0)) {
            out.done = model->isDone;
            break;
        }
        const bool popupUp = popup->node()->activeInHierarchy();
        if (popupUp) {
            if (down) {
                input.Queue({engine::PointerAction::Release, 0, at, 0});
                down = false;
            } else if (settle == 0) {
                // The rating prompt slides up over the first progress popup: a touch on its backdrop closes it
                // unanswered, as a player who does not want to rate does.
                engine::Node* rate = app::FindVisibleNode(world, "RateBackdrop");
                engine::Button* button = popup->btnContinue.get();
                if (!rate && !button) return false;
                engine::Node* target = rate ? rate : button->node();
                const glm::vec2 p = target->GetComponent<engine::RectTransform>()->canvasRect().center();
                input.Queue({engine::PointerAction::Move, 0, p, 0});
                input.Queue({engine::PointerAction::Press, 0, p, 0});
                input.QueueLater({engine::PointerAction::Release, 0, p, 0}, 1);
                settle = 3;
                ++out.popups;
            }
        } else if (!down && settle == 0) {
            input.Queue({engine::PointerAction::Move, 0, at, 0});
            input.Queue({engine::PointerAction::Press, 0, at, 0});
            down = true;
        }
        if (settle > 0) --settle;
        const bool colouring = down && !popupUp;
        Loop::Frame frame;
        if (!loop.Run(&frame)) return false;
        ++out.frames;
        if (colouring) {
            out.frameMs.push_back(Ms(frame.end - frame.start));
            out.heldSeconds += Ms(frame.next - frame.start) / 1000.0;
            const int inFlight = controller->ballsInFlight();
            out.inFlightSum += inFlight;
            out.maxInFlight = std::max(out.maxInFlight, inFlight);
        }
    }
    if (down) input.Queue({engine::PointerAction::Release, 0, at, 0});
    loop.Run();
    out.launches = controller->launchCount() - launchesBefore;
    return true;
}

// Where a colouring frame's time goes: with the finger still down, rounds of frames with the 3D view and
// the UI each switched on or off (cameras and root canvases disabled), interleaved so that the machine's
// load falls on all four alike. Only drawn frames count.
void SplitFrame(engine::World& world, Loop& loop) {
    auto* controller = app::FindInGameScene<game::GamePlayController>(world);
    auto* popup = app::FindInGameScene<game::PopupProcessController>(world);
    game::PopupUIGamePlay* screen = controller ? controller->UIGamePlay.get() : nullptr;
    engine::Node* surface = screen ? screen->InputController.get() : nullptr;
    if (!surface || !popup) return;
    std::vector<engine::Component*> cameras, canvases;
    world.ForEachLiveComponent([&](engine::Component* c) {
        if (dynamic_cast<engine::Camera*>(c)) cameras.push_back(c);
        if (auto* canvas = dynamic_cast<engine::Canvas*>(c); canvas && canvas->isRootCanvas())
            canvases.push_back(c);
        return true;
    });
    engine::Input& input = engine::Input::For(world);
    const glm::vec2 at = surface->GetComponent<engine::RectTransform>()->canvasRect().center();
    input.Queue({engine::PointerAction::Move, 0, at, 0});
    input.Queue({engine::PointerAction::Press, 0, at, 0});
    const char* names[4] = {"3D view and UI", "3D view only", "UI only", "neither (clear and swap)"};
    std::vector<double> times[4];
    bool paused = false;
    for (int round = 0; round < 4 && !paused; ++round)
        for (int mode = 0; mode < 4 && !paused; ++mode) {
            for (engine::Component* c : cameras) c->SetEnabled(mode == 0 || mode == 1);
            for (engine::Component* c : canvases) c->SetEnabled(mode == 0 || mode == 2);
            for (int f = 0; f < 30; ++f) {
                Loop::Frame frame;
                if (!loop.Run(&frame)) return;
                paused = popup->node()->activeInHierarchy();
                if (paused) break;
                if (frame.drawn && f >= 2) times[mode].push_back(Ms(frame.end - frame.start));
            }
        }
    for (engine::Component* c : cameras) c->SetEnabled(true);
    for (engine::Component* c : canvases) c->SetEnabled(true);
    input.Queue({engine::PointerAction::Release, 0, at, 0});
    loop.Run();
    std::printf("where a colouring frame's time goes (drawn frames, finger down)%s:\n",
                paused ? " - cut short by the progress popup: use --seconds 5" : "");
    for (int mode = 0; mode < 4; ++mode)
        std::printf("  %-26s median %6.2f ms, p99 %6.2f ms (%zu frames)\n", names[mode],
                    Percentile(times[mode], 50), Percentile(times[mode], 99), times[mode].size());
}

constexpr const char* kBareLine = "baseline peak RSS (VmHWM), bare, kB: ";
constexpr const char* kPassesLine = "baseline peak RSS (VmHWM), passes built, kB: ";

// What the game's own memory is counted above, in two steps. Bare: the window, its GL context and the
// renderer drawing an empty view (a camera, nothing else) for a second; the renderer has built its UI pass,
// and nothing is drawn through it. Passes built: then every 3D pass is built (shaders compiled and linked)
// and an empty frame is drawn through the smoothed target, which is sized by the window, and a second of
// empty views follows. Shader variants the driver makes when something is first drawn are not in either.
int RunBaseline() {
    std::unique_ptr<engine::Window> window = engine::Window::Open("Mosaic 3D", kWindowSize);
    if (!window) return 3;
    engine::Platform platform;
    platform.SetHeadless(false);
    platform.SetScreenSize(kWindowSize);
    engine::SteadyClock clock;
    engine::World world(engine::WorldServices{&clock, nullptr, nullptr, nullptr, &platform, 1});
    world.AddSystem(engine::FrameStage::Platform, window.get());
    world.scenes().Register(0, "Empty", [](engine::Scene& scene) {
        scene.CreateRoot("Main Camera")->AddComponent<engine::Camera>();
    });
    world.scenes().LoadScene(0);
    int exitCode = 0;
    {
        engine::Renderer renderer(window.get());
        renderer.Attach(world);
        app::FramePacer pacer;
        const auto second = [&] {
            for (int frame = 0; frame < 60; ++frame) {
                world.Frame();
                pacer.WaitForNextFrame();
            }
        };
        second();
        std::printf("%s%ld\n", kBareLine, StatusKb("VmHWM"));
        if (renderer.DrawEmptySceneFrame()) {
            second();
            std::printf("%s%ld\n", kPassesLine, StatusKb("VmHWM"));
        } else {
            exitCode = 1;
        }
        renderer.Detach(world);
    }
    world.RemoveSystem(window.get());
    return exitCode;
}

struct Baseline {
    long bareKb = -1, passesKb = -1;   // -1: not measured
};

// Runs this program with --baseline and reads its figures.
Baseline MeasureBaseline() {
    Baseline out;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return out;
    FILE* child = ::popen(("'" + self.string() + "' --baseline 2>/dev/null").c_str(), "r");
    if (!child) return out;
    char line[256];
    while (std::fgets(line, sizeof line, child)) {
        const std::string text = line;
        if (text.rfind(kBareLine, 0) == 0) out.bareKb = std::atol(line + std::strlen(kBareLine));
        if (text.rfind(kPassesLine, 0) == 0) out.passesKb = std::atol(line + std::strlen(kPassesLine));
    }
    ::pclose(child);
    return out;
}

// Runs an automation script through the driver's own commands, a frame of the loop a step (none when `loop`
// is null: the script must then finish at once). False, printed, when it fails.
bool RunScript(const char* name, const char* text, engine::World& world, engine::Platform& platform, Loop* loop) {
    app::CommandRegistry commands;
    app::AddCoreCommands(commands);
    app::AddAdsCommands(commands);
    app::AddFrontEndCommands(commands);
    app::AddGameplayCommands(commands);
    app::AddScreenCommands(commands);
    app::StateDump dump;
    app::AddFrontEndSections(dump);
    std::string error;
    auto script = app::ParseScript(name, text, error);
    if (script && error.empty()) {
        const auto problems = commands.Check(*script);
        if (!problems.empty()) error = problems.front();
    }
    if (!script || !error.empty()) {
        std::fprintf(stderr, "GameWindowBench: the %s script does not check: %s\n", name, error.c_str());
        return false;
    }
    app::ScriptRunner runner(std::move(*script), commands, app::ScriptContext{world, platform, dump});
    runner.Step();
    while (!runner.finished() && loop && loop->Run()) runner.Step();
    if (!runner.finished() || runner.exitCode() != 0) {
        std::fprintf(stderr, "GameWindowBench: %s\n",
                     runner.finished() ? runner.failure().c_str() : "the script did not finish");
        return false;
    }
    return true;
}

int MarbleCount(const game::ModelController& model) {
    int count = 0;
    for (const auto& ref : model.PartTheModelList)
        if (const game::PartTheModel* part = ref.get()) count += int(part->MarblesList.size());
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point mainStart = Clock::now();
    const std::optional<double> execToMain = SecondsSinceExec();
    engine::MemoryPolicy::Apply();   // as the game's own main does
    const auto options = ParseOptions(argc, argv);
    if (!options) return 2;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "GameWindowBench: no display: run under xvfb-run -a -s \"-screen 0 1080x1920x24\"\n");
        return 3;
    }

    if (options->baseline) return RunBaseline();
    const Baseline baseline = MeasureBaseline();

    // A fresh data folder: every run is a first run, the same for each.
    const fs::path scratch = fs::temp_directory_path() / ("mosaic-gamebench-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");
    const fs::path shippedContent = engine::Resources::DefaultRoot("/proc/self/exe");
    const fs::path content = options->shipped ? shippedContent : MakeScratchContent(shippedContent, scratch);

    int exitCode = 0;
    {
        // The services and the world exactly as app/Program.cpp builds them for a plain windowed run.
        std::unique_ptr<engine::SaveStore> saves =
            engine::SaveStore::Open(scratch / "data" / engine::SaveStore::kFileName);
        saves->Save(game::KeyES3Manager::KeyDataAllModel, EveryModelUnderWay(content));
        // A player who has met the age gate before: the loading screen's fixed 9.75 s, no gate left open.
        saves->Save(game::MenuController::KeyFirstTime, true);
        engine::PrefStore prefs(*saves);
        engine::Resources resources(content);
        engine::Platform platform;
        platform.SetHeadless(false);
        platform.SetScreenSize(kWindowSize);
        const bool osNetwork = engine::Platform::ReadOsReachability();
        // Play stops without a network; the e2e scripts say `network on` for the same reason.
        if (!osNetwork) platform.SetNetworkOverride(true);
        engine::SteadyClock clock;

        std::unique_ptr<engine::Window> window = engine::Window::Open("Mosaic 3D", kWindowSize);
        if (!window) {
            std::fprintf(stderr, "GameWindowBench: no window could be opened\n");
            return 3;
        }
        const Clock::time_point windowOpen = Clock::now();
        const long rssAtWindow = StatusKb("VmHWM");

        engine::World world(engine::WorldServices{&clock, saves.get(), &prefs, &resources, &platform, 1});
        world.AddSystem(engine::FrameStage::Platform, window.get());
        {
            app::FrontEnd frontEnd(world, window.get());
            engine::Physics physics;
            physics.Attach(world);
            game::RegisterGameScenes(world.scenes());
            world.scenes().LoadScene(game::kStartupSceneIndex);
            // No ad fills in this run, as in the e2e scripts: a full-screen test ad would cover the screens
            // the tour taps.
            if (!RunScript("ads", "ads all fill 0\n", world, platform, nullptr)) return 2;
            const Clock::time_point worldBuilt = Clock::now();
            Loop loop(world, frontEnd.renderer(), *window);

            // --- 1. start to the first interactive frame of the material screen ---
            std::optional<Loop::Frame> firstFrame, welcomeDrawn, loadFrame, interactive;
            long frames = 0;
            bool materialsOnScreen = false;
            long loadFrameIndex = 0, interactiveFrame = 0, rssAtWelcome = -1;
            while (!interactive && frames < 60 * 60) {
                Loop::Frame frame;
                if (!loop.Run(&frame)) break;
                ++frames;
                if (!firstFrame) firstFrame = frame;
                if (frame.drawn && !welcomeDrawn) {
                    welcomeDrawn = frame;
                    rssAtWelcome = StatusKb("VmHWM");
                }
                if (!loadFrame && world.scenes().GetSceneByBuildIndex(game::kGameSceneIndex)) {
                    loadFrame = frame;
                    loadFrameIndex = frames;
                }
                // A frame whose picture did not change is not drawn again: the screen shows the last one
                // drawn.
                if (loadFrame && frame.drawn)
                    materialsOnScreen = app::FindVisibleNode(world, "BtnMagnetBall");
                if (materialsOnScreen && MaterialScreenBuilt(world)) {
                    interactive = frame;
                    interactiveFrame = frames;
                }
            }
            if (!welcomeDrawn || !loadFrame || !interactive) {
                std::fprintf(stderr, "GameWindowBench: the material screen never came up\n");
                exitCode = 1;
            }
            const long rssAtMaterials = StatusKb("VmHWM");

            // --- the tour of the lists and the pick, through the automation driver's commands ---
            std::optional<long> rssAfterTour, rssAfterPick;
            int modelMarbles = 0;
            if (exitCode == 0 && !options->startOnly) {
                if (!RunScript("tour", kTourScript, world, platform, &loop)) exitCode = 1;
                rssAfterTour = StatusKb("VmHWM");
                if (exitCode == 0 && !RunScript("pick", kPickScript, world, platform, &loop)) exitCode = 1;
                rssAfterPick = StatusKb("VmHWM");
                if (auto* c = app::FindInGameScene<game::GamePlayController>(world); c && c->model.get())
                    modelMarbles = MarbleCount(*c->model.get());
            }
            const int picturesAfterTour = int(loop.picturesDrawn().size());
            const int pictureFiles = CountPictureFiles(content);

            // --- 2 and 3. colouring the model with a held finger ---
            Colouring colouring;
            if (exitCode == 0 && !options->startOnly && !Colour(world, loop, options->seconds, colouring))
                exitCode = 1;
            const long peakKb = StatusKb("VmHWM");
            const int picturesDrawn = int(loop.picturesDrawn().size());
            const long anonKb = StatusKb("RssAnon"), fileKb = StatusKb("RssFile");
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);

            // --- the figures ---
            std::printf("GameWindowBench: %dx%d window, %s\n", kWindowSize.x, kWindowSize.y,
                        osNetwork ? "network from the OS" : "network overridden on (the OS reports none)");
            if (interactive) {
                // The loading screen waits 9.75 s of game time from its first frame; the game scene loads in
                // the first frame after that. Work is everything else on the path.
                const double toWindow = Ms(windowOpen - mainStart), toWorld = Ms(worldBuilt - mainStart);
                const double toWelcome = Ms(welcomeDrawn->end - mainStart);
                const double wait = Ms(loadFrame->start - firstFrame->start);
                const double gameScene = Ms(interactive->end - loadFrame->start);
                const double total = Ms(interactive->end - mainStart);
                std::printf("start to the material screen's first interactive frame\n");
                if (execToMain)
                    std::printf("  exec to main                        %8.1f ms (10 ms ticks)\n",
                                *execToMain * 1000.0);
                std::printf("  main to window open (SDL, GL)       %8.1f ms\n", toWindow);
                std::printf("  main to world and start-up scene    %8.1f ms\n", toWorld);
                std::printf("  main to loading screen drawn        %8.1f ms\n", toWelcome);
                std::printf(
                    "  loading screen's wait               %8.1f ms (9.75 s of game time from its first "
                    "frame)\n",
                    wait);
                std::printf("  game scene: load to interactive     %8.1f ms (%ld frames)\n", gameScene,
                            interactiveFrame - loadFrameIndex + 1);
                std::printf("  work: whole path less the wait      %8.1f ms\n", total - wait);
                std::printf("  whole path from main                %8.1f ms\n", total);
                if (execToMain)
                    std::printf("  whole path from exec                %8.1f ms\n",
                                total + *execToMain * 1000.0);
            }
            if (!options->startOnly) {
                std::printf(
                    "model pictures drawn: %d after the tour of the lists, %d by the end, of the %d in %s\n",
                    picturesAfterTour, picturesDrawn, pictureFiles, (content / kPicturePrefix).c_str());
                std::printf("model: %s, %d marbles (%s)\n", kModelName, modelMarbles,
                            options->shipped ? "the shipped template"
                                             : "bench/models, the pipeline's Demon at radius 12.05");
            }
            std::printf("peak RSS (VmHWM) %.1f MB (ru_maxrss %.1f MB)\n", Mb(peakKb), Mb(usage.ru_maxrss));
            if (baseline.bareKb > 0)
                std::printf("  the game's own share %.1f MB above the bare window and context's %.1f MB; goal under 40 MB\n",
                            Mb(peakKb - baseline.bareKb), Mb(baseline.bareKb));
            if (baseline.passesKb > 0)
                std::printf(
                    "  the game's own share %.1f MB above the window and context with the passes and the "
                    "smoothed target built, %.1f MB (run beside it)\n",
                    Mb(peakKb - baseline.passesKb), Mb(baseline.passesKb));
            if (baseline.bareKb <= 0 || baseline.passesKb <= 0)
                std::printf("  the empty window's baseline could not be measured in full\n");
            std::printf("  model pictures held as textures at the end: %zu\n", frontEnd.renderer().spritesLoaded());
            std::printf("  window and GL context open        %6.1f MB\n", Mb(rssAtWindow));
            std::printf("  loading screen's first frame      %6.1f MB\n", Mb(rssAtWelcome));
            std::printf("  material screen interactive       %6.1f MB\n", Mb(rssAtMaterials));
            if (rssAfterTour) std::printf("  lists toured                      %6.1f MB\n", Mb(*rssAfterTour));
            if (rssAfterPick) std::printf("  model picked and shown            %6.1f MB\n", Mb(*rssAfterPick));
            std::printf(
                "  resident at the end: %.1f MB mapped from files (libraries, the GL driver's LLVM among "
                "them), %.1f MB anonymous\n",
                Mb(fileKb), Mb(anonKb));
            if (!colouring.frameMs.empty()) {
                const std::vector<double>& t = colouring.frameMs;
                const long over =
                    std::count_if(t.begin(), t.end(), [](double ms) { return ms > kFrameBudgetMs; });
                std::printf(
                    "colouring: %zu frames with the finger down in %.1f s (%.1f frames a second), %ld balls "
                    "launched, %ld progress popups, %s\n",
                    t.size(), colouring.heldSeconds, double(t.size()) / colouring.heldSeconds,
                    colouring.launches, colouring.popups,
                    colouring.done ? "model finished" : "stopped before the end");
                std::printf("  balls in flight: mean %.1f, max %d\n",
                            double(colouring.inFlightSum) / double(t.size()), colouring.maxInFlight);
                std::printf(
                    "  frame time: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms; %ld frames over "
                    "16.7 ms (%.1f %%); goal p99 under 16.7 ms\n",
                    Percentile(t, 50), Percentile(t, 90), Percentile(t, 99), Percentile(t, 100), over,
                    100.0 * double(over) / double(t.size()));
            }
            if (exitCode == 0 && options->split && !colouring.done) SplitFrame(world, loop);
            world.SendApplicationFocus(false);
            prefs.Flush();
            physics.Detach();
        }
        world.RemoveSystem(window.get());
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return exitCode;
}
