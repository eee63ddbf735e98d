// Start-up speed: from main to the loading screen's first drawn frame, beside an empty SDL window's first frame
// on the same machine. Each is measured in a fresh process of this program (so neither finds the other's
// libraries, fonts or GL driver warmed up in its own memory), in turns, and the medians are compared. The
// timed waits of the loading script are not on this path: it ends at the first frame.
//
//   StartupBench [--rounds N]      run under xvfb-run -a; exits 1 when the game takes over 1.5x the window
//   StartupBench --child empty|game|game-split   one measurement, printed in milliseconds (used by the
//                                                rounds); game-split also prints each stage on stderr
#include <sys/wait.h>
#include <unistd.h>

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frontend/FrontEnd.h"
#include "engine/core/Clock.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "game/scenes/GameScenes.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kAllowedRatio = 1.5;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The baseline: what any SDL program with a GL ES 3.0 window pays before its first picture.
std::optional<double> EmptyWindow(Clock::time_point mainStart) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::nullopt;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL);
    if (!window) return std::nullopt;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return std::nullopt;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClearColor(1.0f, 0.8f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    const double ms = MsSince(mainStart);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return ms;
}

// The game as app/Program.cpp starts a plain windowed run, on a fresh data folder, up to the first frame the
// renderer draws.
std::optional<double> GameFirstFrame(Clock::time_point mainStart, bool split) {
    const auto mark = [&](const char* stage) {
        if (split) std::fprintf(stderr, "  %-28s %8.1f ms\n", stage, MsSince(mainStart));
    };
    const fs::path data = fs::temp_directory_path() / ("mosaic-startupbench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::optional<double> ms;
    {
        std::unique_ptr<engine::SaveStore> saves = engine::SaveStore::Open(data / engine::SaveStore::kFileName);
        engine::PrefStore prefs(*saves);
        engine::Resources resources(engine::Resources::DefaultRoot("/proc/self/exe"));
        engine::Platform platform;
        platform.SetHeadless(false);
        platform.SetScreenSize({kWidth, kHeight});
        engine::SteadyClock clock;
        mark("stores and platform");
        std::unique_ptr<engine::Window> window = engine::Window::Open("Mosaic 3D", {kWidth, kHeight});
        if (!window) return std::nullopt;
        mark("window and GL context");
        engine::World world(engine::WorldServices{&clock, saves.get(), &prefs, &resources, &platform, 1});
        world.AddSystem(engine::FrameStage::Platform, window.get());
        {
            app::FrontEnd frontEnd(world, window.get());
            mark("front end (renderer, audio)");
            engine::Physics physics;
            physics.Attach(world);
            game::RegisterGameScenes(world.scenes());
            world.scenes().LoadScene(game::kStartupSceneIndex);
            mark("start-up scene built");
            for (int frame = 0; frame < 60 && !ms; ++frame) {
                world.Frame();
                if (frontEnd.renderer().stats().framesDrawn > 0) {
                    glFinish();
                    ms = MsSince(mainStart);
                }
            }
            physics.Detach();
        }
        world.RemoveSystem(window.get());
    }
    fs::remove_all(data);
    return ms;
}

// Runs this program with `--child MODE` and reads the one number it prints.
std::optional<double> Measure(const char* self, const char* mode) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(self, self, "--child", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    std::array<char, 256> buffer{};
    ssize_t n = 0;
    while ((n = read(fds[0], buffer.data(), buffer.size())) > 0) out.append(buffer.data(), std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const std::size_t at = out.rfind("ms=");
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(out.c_str() + at + 3, nullptr);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point mainStart = Clock::now();
    if (argc == 3 && std::string(argv[1]) == "--child") {
        const std::string mode = argv[2];
        const std::optional<double> ms =
            mode == "empty" ? EmptyWindow(mainStart) : GameFirstFrame(mainStart, mode == "game-split");
        if (!ms) return 1;
        std::printf("ms=%.3f\n", *ms);
        return 0;
    }
    int rounds = 7;
    if (argc == 3 && std::string(argv[1]) == "--rounds") rounds = std::max(1, std::atoi(argv[2]));
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "StartupBench: no display: run under xvfb-run -a\n");
        return 3;
    }
    std::vector<double> empty, game;
    for (int i = 0; i < rounds; ++i) {
        const std::optional<double> e = Measure("/proc/self/exe", "empty");
        const std::optional<double> g = Measure("/proc/self/exe", "game");
        if (!e || !g) {
            std::fprintf(stderr, "StartupBench: a measurement failed (round %d)\n", i + 1);
            return 2;
        }
        empty.push_back(*e);
        game.push_back(*g);
    }
    const double e = Median(empty), g = Median(game);
    const double ratio = g / e;
    std::printf("StartupBench: %d rounds, %dx%d window, medians from main\n", rounds, kWidth, kHeight);
    std::printf("  empty SDL window, first frame        %8.1f ms (min %.1f, max %.1f)\n", e,
                *std::min_element(empty.begin(), empty.end()), *std::max_element(empty.begin(), empty.end()));
    std::printf("  loading screen, first drawn frame    %8.1f ms (min %.1f, max %.1f)\n", g,
                *std::min_element(game.begin(), game.end()), *std::max_element(game.begin(), game.end()));
    std::printf("  ratio %.2f (goal at most %.1f)\n", ratio, kAllowedRatio);
    return ratio <= kAllowedRatio ? 0 : 1;
}
