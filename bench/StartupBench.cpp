// Start-up speed: from main to the loading screen's first drawn frame, beside an empty SDL window's first frame
// on the same machine. The game is the program itself (mosaic3d on a fresh data folder, timing marks on); the
// empty window is a fresh process of this one. They run in turns and the medians are compared. The timed
// waits of the loading script are not on this path: it ends at the first frame.
//
//   StartupBench [--rounds N] [--split]   run under xvfb-run -a; exits 1 when the game takes over 1.5x the
//                                         window; --split prints each run's start-up marks
//   StartupBench --child empty            one empty-window measurement in milliseconds (used by the rounds)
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
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kAllowedRatio = 1.5;

std::string ReadAll(int fd) {
    std::string out;
    std::array<char, 256> buffer{};
    ssize_t n = 0;
    while ((n = read(fd, buffer.data(), buffer.size())) > 0) out.append(buffer.data(), std::size_t(n));
    close(fd);
    return out;
}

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

// Runs `args` (the program first) with one output stream read: what it wrote there, or nothing when the run
// failed. The environment gains `env` ("NAME=VALUE") when given.
std::optional<std::string> RunAndRead(const std::vector<std::string>& args, int stream, const char* env = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], stream);
        close(fds[0]);
        close(fds[1]);
        if (env) putenv(const_cast<char*>(env));
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out = ReadAll(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// One fresh run of the program itself (mosaic3d, windowed, on a fresh data folder), which prints its start-up
// marks when MOSAIC_STARTUP_MARKS is set: the first drawn frame's, or nothing when the run failed.
std::optional<double> GameFirstFrame(bool split) {
    const fs::path data = fs::temp_directory_path() / ("mosaic-startupbench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const std::optional<std::string> out =
        RunAndRead({MOSAIC_PROGRAM, "--data-dir", data.string(), "--size",
                    std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frames", "3"},
                   STDERR_FILENO, "MOSAIC_STARTUP_MARKS=1");
    fs::remove_all(data);
    if (!out) return std::nullopt;
    std::optional<double> ms;
    std::size_t at = 0;
    const std::string tag = "startup-mark ";
    while ((at = out->find(tag, at)) != std::string::npos) {
        const std::size_t end = out->find('\n', at);
        const std::string line =
            out->substr(at + tag.size(), end == std::string::npos ? std::string::npos : end - at - tag.size());
        if (split) std::fprintf(stderr, "  %s ms\n", line.c_str());
        const std::size_t space = line.rfind(' ');
        if (space != std::string::npos && line.compare(0, space, "first-drawn-frame") == 0)
            ms = std::strtod(line.c_str() + space + 1, nullptr);
        at = end == std::string::npos ? out->size() : end;
    }
    return ms;
}

// Runs this program with `--child empty` and reads the one number it prints.
std::optional<double> EmptyWindowInChild() {
    const std::optional<std::string> out = RunAndRead({"/proc/self/exe", "--child", "empty"}, STDOUT_FILENO);
    if (!out) return std::nullopt;
    const std::size_t at = out->rfind("ms=");
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(out->c_str() + at + 3, nullptr);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point mainStart = Clock::now();
    if (argc == 3 && std::string(argv[1]) == "--child" && std::string(argv[2]) == "empty") {
        const std::optional<double> ms = EmptyWindow(mainStart);
        if (!ms) return 1;
        std::printf("ms=%.3f\n", *ms);
        return 0;
    }
    int rounds = 7;
    bool split = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--split") split = true;
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "StartupBench: no display: run under xvfb-run -a\n");
        return 3;
    }
    std::vector<double> empty, game;
    for (int i = 0; i < rounds; ++i) {
        const std::optional<double> e = EmptyWindowInChild();
        const std::optional<double> g = GameFirstFrame(split);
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
