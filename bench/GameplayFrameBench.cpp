// Headless frames of play on a 2,000-marble model.
// FrameWith40BallsInFlight: 40 balls mid-flight and nothing landing: the frame's updates (hold check, fill
// ticks, the in-game screen), the routines and 40 flight tweens; the trigger pass has no trigger to look at.
// Goal: under 20 us a frame. The 40 are launched, and later land and rest, between the timed frames.
// FrameWhileFillingSteadily: as many balls resting on their marbles (triggers on, neighbours shaking,
// sparkles playing) as flying, about 40 each: the cost of a frame under the fastest fill.
#include <benchmark/benchmark.h>

#include "bench/GameplayBenchModel.h"

namespace {

constexpr int kInFlight = 40;

struct FrameWorld {
    gameplay_test::GameplayWorld g{gameplay_bench::Content().root()};
    game::GamePlayController* c = nullptr;

    bool Open() {
        g.Open(gameplay_bench::kModel);
        c = g.controller();
        return g.model() != nullptr;
    }
    // Launches until `count` balls fly (a part's end lets its last balls land first; a finished model
    // replays).
    void TopUp(int count) {
        for (int guard = 0; c->ballsInFlight() < count && guard < 4 * count; ++guard) {
            if (g.model()->isDone || !c->CurrentPart()) {
                gameplay_bench::Replay(g);
                continue;
            }
            const int before = c->launchCount();
            c->StartCoroutine(c->FillColorAuto(true));
            if (c->launchCount() == before) {
                g.Step();
                g.ContinueFromProgressPopup();
            }
        }
    }
};

void FrameWith40BallsInFlight(benchmark::State& state) {
    FrameWorld w;
    if (!w.Open()) {
        state.SkipWithError("the benchmark model did not open");
        return;
    }
    int age = 1000;  // frames since the last batch was launched
    for (auto _ : state) {
        // A flight lasts 18 frames: frames 1 to 16 of a batch have all 40 in the air.
        if (age >= 16 || w.c->ballsInFlight() < kInFlight) {
            state.PauseTiming();
            w.g.Step(40);  // the last batch lands and rests
            w.g.ContinueFromProgressPopup();
            w.TopUp(kInFlight);
            age = 0;
            state.ResumeTiming();
        }
        w.g.world().Step(gameplay_test::GameplayWorld::kFrame);
        ++age;
    }
    state.counters["ballsInFlight"] = w.c->ballsInFlight();
}
BENCHMARK(FrameWith40BallsInFlight)->Unit(benchmark::kMicrosecond);

void FrameWhileFillingSteadily(benchmark::State& state) {
    FrameWorld w;
    if (!w.Open()) {
        state.SkipWithError("the benchmark model did not open");
        return;
    }
    w.TopUp(kInFlight);
    for (int i = 0; i < 60; ++i) {  // into the steady state
        w.g.Step();
        w.TopUp(kInFlight);
    }
    long inFlight = 0, out = 0, frames = 0;
    for (auto _ : state) {
        w.g.world().Step(gameplay_test::GameplayWorld::kFrame);
        state.PauseTiming();
        inFlight += w.c->ballsInFlight();
        out += w.c->ballsOut();
        ++frames;
        w.TopUp(kInFlight);
        state.ResumeTiming();
    }
    state.counters["ballsInFlight"] = frames ? double(inFlight) / double(frames) : 0.0;
    state.counters["ballsOut"] = frames ? double(out) / double(frames) : 0.0;
}
BENCHMARK(FrameWhileFillingSteadily)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
