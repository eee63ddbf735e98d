// The clock is read once at Begin and once a mark; a run without the variable only pays the first.
#include "app/StartupMarks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

struct State {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool enabled = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void StartupMarks::Begin() {
    const char* flag = std::getenv("MOSAIC_STARTUP_MARKS");
    state().start = std::chrono::steady_clock::now();
    state().enabled = flag && *flag && std::string_view(flag) != "0";
}

bool StartupMarks::Enabled() {
    return state().enabled;
}

void StartupMarks::Mark(const char* step) {
    if (!state().enabled) return;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - state().start).count();
    std::fprintf(stderr, "startup-mark %s %.3f\n", step, ms);
}

}  // namespace app
