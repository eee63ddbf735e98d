// The frames around every show and hide of every ad format, in a 540x960 window of the whole game (run it
// under Xvfb with Mesa's llvmpipe). Each format is shown and hidden many times where a player meets it,
// through the game's own calls and the automation driver's taps; the simulated network fills every load at
// once, so each show loads and draws a house ad (a model's picture and name). Prints the frame-time median,
// p99 and max of the frames from 10 before to 30 after each event, per format and event, against the 16.7 ms
// budget. A plain program rather than a Google Benchmark: one long run of the real game, with its own frame
// loop.
//
//   AdsFrameBench [--cycles N] [--only FORMAT]
//     --cycles N     shows and hides of each format (default 30)
//     --only FORMAT  one format: collapsible, rewarded, native, appopen, banner, interstitial or mrec
//
// Where each format is met: the material screen for the collapsible banner (open large, collapse, hide), the
// daily popup's video for the rewarded ad, the ball lists for the native cards, a return from the background
// at the material screen for the app-open ad; an open model for the mediation banner and the interstitial
// (asked for as the in-game screen asks), the progress popup for the medium rectangle. The ads keep their
// animations; only their timers are shorter than the content's (the close after 0.5 s, a 1 s video, the
// collapse after 1 s), so that a run takes minutes and the close, countdown and collapse still fall near the
// events they follow.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/FramePacer.h"
#include "app/automation/AdsCommands.h"
#include "app/automation/CommandRegistry.h"
#include "app/automation/GameSceneLookup.h"
#include "app/automation/GameplayCommands.h"
#include "app/automation/ScreenCommands.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/ServiceCommands.h"
#include "app/automation/StateDump.h"
#include "app/frontend/FrontEnd.h"
#include "app/frontend/FrontEndCommands.h"
#include "bench/FramePercentile.h"
#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/LocalDateTime.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeAdsUI.h"
#include "game/data/KeyES3Manager.h"
#include "game/engagement/RateManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupProcessController.h"
#include "game/startup/MenuController.h"
#include "sdk/Sdk.h"
#include "sdk/adnetwork/TestAdViews.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 kWindowSize{540, 960};
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr long kFramesBefore = 10;
constexpr long kFramesAfter = 30;
constexpr long kFramesPerSecond = 60;

// The ads' timers for this run (content/Ads/AdNetwork.json has 3 s, 5 s and 2.5 s, and opens a collapsible
// banner large at most once a minute: every cycle here times its opening and collapse).
const nlohmann::json kShortTimers = {
    {"closeDelay", 0.5}, {"rewardSeconds", 1.0}, {"collapseSeconds", 1.0}, {"reopenSeconds", 0.0}};

// What the player sees of the ads after a frame.
struct AdsOnScreen {
    std::string fullScreen;  // the full-screen ad's format name, "" when none is up
    bool banner = false, mrec = false, collapsible = false, expanded = false;
    std::vector<const game::NativeAdsUI*> native;  // the native-ad slots showing their ad, in scene order
};

// The category grid and each list have native slots of their own: opening a list hides the grid's card and
// shows the list's in the same frame.
std::vector<const game::NativeAdsUI*> NativeCardsShown(engine::World& world) {
    std::vector<const game::NativeAdsUI*> shown;
    engine::Scene* scene = world.scenes().GetSceneByBuildIndex(game::kGameSceneIndex);
    if (!scene) return shown;
    std::vector<game::NativeAdsUI*> slots;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->root(i)->GetComponentsInChildren(slots);
    for (const game::NativeAdsUI* slot : slots)
        if (const engine::Node* content = slot->_content.get();
            slot->filled() && content && content->activeInHierarchy())
            shown.push_back(slot);
    return shown;
}

AdsOnScreen Observe(engine::World& world, sdk::TestAdViews& views) {
    AdsOnScreen seen;
    const nlohmann::json dump = views.Dump();
    if (dump["fullScreen"].is_object()) seen.fullScreen = dump["fullScreen"]["format"].get<std::string>();
    for (const nlohmann::json& view : dump["placed"]) {
        const std::string format = view["format"].get<std::string>();
        if (format == "banner") seen.banner = true;
        if (format == "mrec") seen.mrec = true;
        if (format == "collapsible") {
            seen.collapsible = true;
            seen.expanded = view.value("expanded", false);
        }
    }
    seen.native = NativeCardsShown(world);
    return seen;
}

// Whether the placed or full-screen ad of `format` is up.
bool Shown(const AdsOnScreen& seen, const std::string& format) {
    if (format == "banner") return seen.banner;
    if (format == "mrec") return seen.mrec;
    if (format == "collapsible") return seen.collapsible;
    return seen.fullScreen == format;
}

bool Contains(const std::vector<const game::NativeAdsUI*>& all,
              const std::vector<const game::NativeAdsUI*>& some) {
    return std::all_of(some.begin(), some.end(),
                       [&](auto* slot) { return std::count(all.begin(), all.end(), slot) > 0; });
}

struct Frame {
    double ms = 0.0;  // World::Frame, the swap included, the pacing sleep not
    // Of that, the main thread's own CPU time (the GL driver's raster threads not counted), and the part of
    // it spent in the kernel (page faults, memory reclaim).
    double cpuMs = 0.0, systemMs = 0.0;
    bool drawn = false;
    std::string phase;  // the format under test, "" between phases
    AdsOnScreen seen;
};

struct AdEvent {
    std::string format, kind;  // kind: "show", "hide" or "collapse"
    std::size_t frame;         // the first frame that drew the change
};

// Each format's cycle, as the automation driver's lines (N times), with the lines that set its place up
// before and put things back after. `inGame`: played with a model open.
struct Phase {
    std::string format;
    bool inGame = false;
    std::string before, cycle, after;
};

std::vector<Phase> Phases() {
    return {
        {"collapsible", false, "remote collapsible_ad_on_off true\n",
         "bench call collapsible-show\nbench until collapsed 5\nwait 0.5\nbench call collapsible-hide\nwait "
         "0.7\n",
         "remote collapsible_ad_on_off false\nbench call collapsible-show\nwait 0.7\n"},
        {"rewarded", false, "",
         "show PopupDaily\nwait 0.8\ntap BtnWatchAds\nbench until rewarded 5\nwait 0.2\ntap "
         "TestAdClose\nwait 1\n",
         ""},
        {"native", false, "tap BtnMagnetBall\nwait 0.7\n",
         "tap CATEGORY\nwait 1\ntap BtnBackUIListModel\nwait 0.7\n", "tap BtnBack\nwait 0.7\n"},
        {"appopen", false, "", "pause\nframes 1\nresume\nbench until closable 5\ntap TestAdClose\nwait 1\n",
         ""},
        {"banner", true, "bench call banner-hide\nwait 0.7\n",
         "bench call banner-show\nwait 0.7\nbench call banner-hide\nwait 0.7\n", "bench call banner-show\n"},
        {"interstitial", true, "remote inter_ad_on_off true\nremote inter_ad_capping_time 0\n",
         "bench call interstitial\nbench until closable 5\ntap TestAdClose\nwait 1\n",
         "remote inter_ad_on_off false\n"},
        {"mrec", true, "", "bench call progress\nwait 0.8\ntap btnContinue\nwait 0.8\n", ""},
    };
}

constexpr const char* kCategories[] = {"Flag", "Fruit", "Emoji", "Trafic"};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string BuildScript(int cycles, const std::optional<std::string>& only) {
    std::string script =
        "ads all fill 1\n"
        "ads all latency 0\n"
        "remote collapsible_ad_on_off false\n"
        // Every player-initiated screen change passes the interstitial gate: interstitials only in their
        // phase.
        "remote inter_ad_on_off false\n"
        "remote time_pause_to_show_AOA 0\n"
        "remote open_ad_capping_time 0\n"
        "bench until material 40\n"
        "bench until clear 20\n";
    bool modelOpen = false;
    for (const Phase& phase : Phases()) {
        if (only && *only != phase.format) continue;
        if (phase.inGame && !modelOpen) {
            script += "open Flag_USA\nwait 2\n";
            modelOpen = true;
        }
        script += "bench phase none\n" + phase.before + "wait 0.5\nbench phase " + phase.format + "\n";
        for (int i = 0; i < cycles; ++i) script += Replace(phase.cycle, "CATEGORY", kCategories[i % 4]);
        script += "wait 0.6\nbench phase none\n" + phase.after;
    }
    return script;
}

template <class T, class F>
bool Call(T* target, F&& call) {
    if (!target) return false;
    std::invoke(std::forward<F>(call), *target);
    return true;
}

// The commands only this program needs: the phase the frames belong to, the game's own calls that show and
// hide an ad where no tap does it, and waits on the ads' state.
void AddBenchCommands(app::CommandRegistry& registry, std::string& phase, sdk::TestAdViews& views) {
    using app::CommandOutcome;
    using app::ScriptContext;
    using app::ScriptLine;
    using game::AdmobManager;
    using game::AdsManager;
    // Each answers false when what it calls on is not there.
    static const std::map<std::string, std::function<bool(engine::World&)>> calls = {
        {"collapsible-show",
         [](engine::World&) { return Call(AdmobManager::Instance(), &AdmobManager::ShowBanner); }},
        {"collapsible-hide",
         [](engine::World&) { return Call(AdmobManager::Instance(), &AdmobManager::HideBanner); }},
        {"banner-show",
         [](engine::World&) { return Call(AdsManager::Instance(), [](AdsManager& a) { a.ShowBanner(); }); }},
        {"banner-hide", [](engine::World&) { return Call(AdsManager::Instance(), &AdsManager::HideBanner); }},
        // As the in-game screen asks on its way out.
        {"interstitial",
         [](engine::World&) {
             return Call(AdsManager::Instance(), [](AdsManager& a) { a.ShowInterstitial([] {}, "", false); });
         }},
        // As the game does at each quarter of a model.
        {"progress",
         [](engine::World& world) {
             return Call(app::FindInGameScene<game::PopupProcessController>(world),
                         [](game::PopupProcessController& p) { p.Show(0.25f); });
         }},
    };
    const std::map<std::string, std::function<bool(engine::World&)>> waits = {
        {"material",
         [](engine::World& world) {
             auto* ball = app::FindInGameScene<game::PopupChooseModelBall>(world);
             return ball && !ball->DictPrefabItemModels.empty() &&
                    app::FindVisibleNode(world, "BtnMagnetBall");
         }},
        {"collapsed",
         [&views](engine::World& world) {
             const AdsOnScreen seen = Observe(world, views);
             return seen.collapsible && !seen.expanded;
         }},
        {"closable",
         [&views](engine::World&) {
             const nlohmann::json full = views.Dump()["fullScreen"];
             return full.is_object() && full["closeShown"].get<bool>();
         }},
        // Whatever full-screen ad the start put up is closed (by Escape, once its close shows), and what it
        // hands on to; done when none has been up for half a second.
        {"clear",
         [&views, quiet = std::make_shared<int>(0)](engine::World& world) {
             const nlohmann::json full = views.Dump()["fullScreen"];
             if (!full.is_object()) return ++*quiet >= 30;
             *quiet = 0;
             if (full["closeShown"].get<bool>()) {
                 engine::Input::For(world).QueueKey("escape", true);
                 engine::Input::For(world).QueueKey("escape", false, 1);
             }
             return false;
         }},
        {"rewarded",
         [&views](engine::World&) {
             const nlohmann::json full = views.Dump()["fullScreen"];
             return full.is_object() && full["rewarded"].get<bool>();
         }},
    };
    registry.Add({"bench", "bench phase NAME | bench call WHAT | bench until WHAT SECONDS",
                  [waits](const ScriptLine& line) -> std::string {
                      if (line.args.size() == 2 && line.args[0] == "phase") return "";
                      if (line.args.size() == 2 && line.args[0] == "call" && calls.count(line.args[1]))
                          return "";
                      if (line.args.size() == 3 && line.args[0] == "until" && waits.count(line.args[1]))
                          return "";
                      return "not a bench command";
                  },
                  [&phase, waits](ScriptContext& ctx, const ScriptLine& line) -> CommandOutcome {
                      if (line.args[0] == "phase") {
                          phase = line.args[1] == "none" ? "" : line.args[1];
                          return CommandOutcome::Next();
                      }
                      if (line.args[0] == "call") {
                          if (!calls.at(line.args[1])(ctx.world))
                              return CommandOutcome::Fail(1, "nothing to call " + line.args[1] + " on");
                          return CommandOutcome::Wait(1);
                      }
                      const auto wait = waits.at(line.args[1]);
                      const long frames = std::lround(std::atof(line.args[2].c_str()) * kFramesPerSecond);
                      engine::World* world = &ctx.world;
                      return CommandOutcome::Until(frames, [wait, world, what = line.args[1]] {
                          return wait(*world) ? std::string() : "still waiting for " + what;
                      });
                  }});
}

// Each show, hide and collapse of the format under test in its own phase (changes of other formats, such as
// the banner that comes back when the medium rectangle goes, belong to other places). A phase's first frame
// is compared with the frame before it: the phase's first command may already have changed what is shown.
std::vector<AdEvent> FindEvents(const std::vector<Frame>& frames) {
    std::vector<AdEvent> events;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const std::string& format = frames[i].phase;
        if (format.empty()) continue;
        if (format == "native") {
            if (!Contains(frames[i - 1].seen.native, frames[i].seen.native))
                events.push_back({format, "show", i});
            if (!Contains(frames[i].seen.native, frames[i - 1].seen.native))
                events.push_back({format, "hide", i});
            continue;
        }
        const bool was = Shown(frames[i - 1].seen, format), is = Shown(frames[i].seen, format);
        if (!was && is) events.push_back({format, "show", i});
        if (was && !is) events.push_back({format, "hide", i});
        if (format == "collapsible" && was && is && frames[i - 1].seen.expanded && !frames[i].seen.expanded)
            events.push_back({format, "collapse", i});
    }
    return events;
}

// The main thread's CPU so far, user and system, in ms.
struct ThreadCpu {
    double user = 0.0, system = 0.0;
};

ThreadCpu ThreadCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) * 1e-3; };
    return {ms(usage.ru_utime), ms(usage.ru_stime)};
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Options {
    int cycles = 30;
    std::optional<std::string> only;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cycles" && i + 1 < argc) {
            options.cycles = std::atoi(argv[++i]);
            if (options.cycles < 1 || options.cycles > 1000) return std::nullopt;
        } else if (arg == "--only" && i + 1 < argc) {
            options.only = argv[++i];
            const auto phases = Phases();
            if (std::none_of(phases.begin(), phases.end(),
                             [&](const Phase& p) { return p.format == *options.only; }))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: AdsFrameBench [--cycles N (1-1000)] [--only "
                     "collapsible|rewarded|native|appopen|banner|interstitial|mrec]\n");
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "AdsFrameBench: no display: run under xvfb-run -a -s \"-screen 0 1080x1920x24\"\n");
        return 3;
    }
    const std::string loadBefore = LoadAverage();

    // A fresh data folder each run.
    const fs::path scratch = fs::temp_directory_path() / ("mosaic-adsbench-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");

    int exitCode = 0;
    std::vector<Frame> frames;
    {
        engine::SteadyClock clock;
        engine::WallClock wallClock;
        std::unique_ptr<engine::SaveStore> saves =
            engine::SaveStore::Open(scratch / "data" / engine::SaveStore::kFileName, wallClock);
        // A player who has met the age gate, seen today's gift and been offered the rating (interstitials
        // wait for that offer): the daily popup opens only when the rewarded cycle opens it.
        saves->Save(game::MenuController::KeyFirstTime, true);
        const engine::LocalDateTime today = engine::LocalDateTime::Now(wallClock);
        saves->Save(game::KeyES3Manager::KeyYear, today.year);
        saves->Save(game::KeyES3Manager::KeyDate, today.DayOfYear());
        engine::PrefStore prefs(*saves);
        prefs.SetInt(game::RateManager::KeyIsCallShowRate, 1);
        engine::Resources resources(engine::Resources::DefaultRoot("/proc/self/exe"));
        engine::Platform platform;
        platform.SetHeadless(false);
        platform.SetScreenSize(kWindowSize);
        // Nothing loads without a network; the simulated one is all there is to reach.
        if (!engine::Platform::ReadOsReachability()) platform.SetNetworkOverride(true);

        std::unique_ptr<engine::Window> window = engine::Window::Open("Mosaic 3D", kWindowSize);
        if (!window) {
            std::fprintf(stderr, "AdsFrameBench: no window could be opened\n");
            return 3;
        }
        sdk::SdkSettings sdkSettings;
        sdkSettings.dataDir = scratch / "data";
        sdkSettings.platform = &platform;
        sdk::Sdk services(sdkSettings);

        engine::WorldServices worldServices{&clock,    saves.get(), &prefs,    &resources,
                                            &platform, 1,           &wallClock};
        engine::World world(worldServices);
        services.Attach(world);
        sdk::AdNetwork& network = services.ads().network();
        network.LoadSettings(kShortTimers);
        world.AddSystem(engine::FrameStage::Platform, window.get());
        {
            app::FrontEnd frontEnd(world, window.get());
            engine::Physics physics;
            physics.Attach(world);
            game::RegisterGameScenes(world.scenes());
            world.scenes().LoadScene(game::kStartupSceneIndex);

            std::string phase;
            app::CommandRegistry commands;
            app::AddCoreCommands(commands);
            app::AddFrontEndCommands(commands);
            app::AddGameplayCommands(commands);
            app::AddScreenCommands(commands);
            app::AddAdsCommands(commands);
            app::AddServiceCommands(commands);
            AddBenchCommands(commands, phase, network.views());
            app::StateDump dump;
            std::string error;
            auto script = app::ParseScript("ads-bench", BuildScript(options->cycles, options->only), error);
            if (!script || !commands.Check(*script).empty()) {
                std::fprintf(stderr, "AdsFrameBench: the script does not check: %s\n", error.c_str());
                for (const std::string& problem :
                     script ? commands.Check(*script) : std::vector<std::string>{})
                    std::fprintf(stderr, "  %s\n", problem.c_str());
                return 2;
            }
            app::ScriptRunner runner(std::move(*script), commands, app::ScriptContext{world, platform, dump});
            app::FramePacer pacer;
            engine::Renderer& renderer = frontEnd.renderer();
            runner.Step();
            while (!runner.finished() && !window->quitRequested()) {
                Frame frame;
                frame.phase = phase;
                const uint64_t drawnBefore = renderer.stats().framesDrawn;
                const ThreadCpu cpuStart = ThreadCpuMs();
                const Clock::time_point start = Clock::now();
                world.Frame();
                frame.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                const ThreadCpu cpuEnd = ThreadCpuMs();
                frame.systemMs = cpuEnd.system - cpuStart.system;
                frame.cpuMs = cpuEnd.user - cpuStart.user + frame.systemMs;
                frame.drawn = renderer.stats().framesDrawn != drawnBefore;
                frame.seen = Observe(world, network.views());
                frames.push_back(std::move(frame));
                runner.Step();
                pacer.WaitForNextFrame();
            }
            if (runner.exitCode() != 0) {
                std::fprintf(stderr, "AdsFrameBench: %s\nthe ad network's last steps:\n",
                             runner.failure().c_str());
                const auto& log = network.log();
                for (std::size_t i = log.size() > 20 ? log.size() - 20 : 0; i < log.size(); ++i)
                    std::fprintf(stderr, "  %8.2f s %-9s %-18s %-14s %s\n", log[i].real,
                                 log[i].network.c_str(), log[i].format.c_str(), log[i].event.c_str(),
                                 log[i].detail.c_str());
                exitCode = 1;
            }
            world.SendApplicationFocus(false);
            prefs.Flush();
            physics.Detach();
        }
        world.RemoveSystem(window.get());
        services.Detach();
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);

    // --- the figures ---
    const std::vector<AdEvent> events = FindEvents(frames);
    if (std::getenv("ADSBENCH_EVENTS"))
        for (const AdEvent& e : events)
            std::printf("event %s %s at frame %zu: %.2f ms, cpu %.2f ms\n", e.format.c_str(), e.kind.c_str(),
                        e.frame, frames[e.frame].ms, frames[e.frame].cpuMs);
    std::printf(
        "AdsFrameBench: %dx%d window, %zu frames, %d cycles a format; load average before %s, after %s\n",
        kWindowSize.x, kWindowSize.y, frames.size(), options->cycles, loadBefore.c_str(),
        LoadAverage().c_str());
    std::printf(
        "frames from %ld before to %ld after each event (World::Frame with the swap), in ms; \"at event\": "
        "the median "
        "of the first frames that drew each change; cpu: the main thread's own time; budget %.1f ms\n",
        kFramesBefore, kFramesAfter, kFrameBudgetMs);
    std::printf("  %-13s %-8s %6s %7s %6s %8s %8s %8s %9s %8s %8s  %s\n", "format", "event", "events",
                "frames", "drawn", "median", "p99", "max", "at event", "cpu p99", "cpu max", "verdict");
    bool allWithin = true;
    for (const Phase& phase : Phases()) {
        if (options->only && *options->only != phase.format) continue;
        for (const char* kind : {"show", "hide", "collapse"}) {
            std::vector<double> times, atEvent, cpu;
            long drawn = 0, count = 0;
            for (const AdEvent& event : events) {
                if (event.format != phase.format || event.kind != kind) continue;
                ++count;
                atEvent.push_back(frames[event.frame].ms);
                const std::size_t first =
                    event.frame >= std::size_t(kFramesBefore) ? event.frame - kFramesBefore : 0;
                const std::size_t last = std::min(frames.size() - 1, event.frame + std::size_t(kFramesAfter));
                for (std::size_t i = first; i <= last; ++i) {
                    times.push_back(frames[i].ms);
                    cpu.push_back(frames[i].cpuMs);
                    drawn += frames[i].drawn ? 1 : 0;
                }
            }
            if (count == 0 && std::string(kind) == "collapse") continue;
            const double p99 = Percentile(times, 99);
            const bool within = count >= options->cycles && p99 <= kFrameBudgetMs;
            allWithin = allWithin && within;
            std::printf("  %-13s %-8s %6ld %7zu %6ld %8.2f %8.2f %8.2f %9.2f %8.2f %8.2f  %s\n",
                        phase.format.c_str(), kind, count, times.size(), drawn, Percentile(times, 50), p99,
                        Percentile(times, 100), Percentile(atEvent, 50), Percentile(cpu, 99),
                        Percentile(cpu, 100),
                        count < options->cycles ? "too few events"
                        : within                ? "within"
                                                : "OVER");
        }
    }
    // The slowest frames of the whole run, wherever they fell, to tell a stall from a busy machine.
    std::vector<std::size_t> slowest(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) slowest[i] = i;
    const std::size_t shown = std::min<std::size_t>(5, slowest.size());
    std::partial_sort(slowest.begin(), slowest.begin() + long(shown), slowest.end(),
                      [&](std::size_t a, std::size_t b) { return frames[a].ms > frames[b].ms; });
    std::printf("slowest frames:");
    for (std::size_t k = 0; k < shown; ++k) {
        const Frame& f = frames[slowest[k]];
        std::printf(" #%zu %.1f ms (cpu %.1f, of it system %.1f, %s)", slowest[k], f.ms, f.cpuMs, f.systemMs,
                    f.phase.empty() ? "between" : f.phase.c_str());
    }
    std::printf("\nverdict: %s\n",
                allWithin ? "every format's p99 within 16.7 ms" : "over budget or incomplete");
    return exitCode != 0 ? exitCode : allWithin ? 0 : 1;
}
