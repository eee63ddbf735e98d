// A headless frame of play with 40 balls in flight on a 2,000-marble model, balls landing and resting with
// their triggers on as they would under a fast fill: the frame's updates, routines, 40 flight tweens, the
// neighbour shakes and the trigger pass. The launches that keep 40 in the air happen between frames, untimed.
// Goal: under 20 us a frame.
#include <benchmark/benchmark.h>

#include "bench/GameplayBenchModel.h"

namespace {

constexpr int kInFlight = 40;

void FrameWith40BallsInFlight(benchmark::State& state) {
    gameplay_test::GameplayWorld g(gameplay_bench::Content().root());
    g.Open(gameplay_bench::kModel);
    game::GamePlayController* c = g.controller();
    if (!g.model()) {
        state.SkipWithError("the benchmark model did not open");
        return;
    }
    const auto topUp = [&] {
        for (int guard = 0; c->ballsInFlight() < kInFlight && guard < kInFlight; ++guard) {
            game::PartTheModel* part = c->CurrentPart();
            if (g.model()->isDone || !part) {
                c->RessetModel();
                g.Step(2);
                continue;
            }
            const int before = c->launchCount();
            c->StartCoroutine(c->FillColorAuto(true));
            if (c->launchCount() == before) g.Step();  // the part's last balls are landing: let them
        }
    };
    topUp();
    for (int i = 0; i < 60; ++i) {  // into the steady state: as many resting as flying
        g.Step();
        topUp();
    }
    long inFlight = 0, frames = 0;
    for (auto _ : state) {
        g.world().Step(gameplay_test::GameplayWorld::kFrame);
        state.PauseTiming();
        inFlight += c->ballsInFlight();
        ++frames;
        topUp();
        state.ResumeTiming();
    }
    state.counters["ballsInFlight"] =
        frames ? static_cast<double>(inFlight) / static_cast<double>(frames) : 0.0;
    state.counters["ballsOut"] = c->ballsOut();
}
BENCHMARK(FrameWith40BallsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
