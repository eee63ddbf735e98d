// One fill tick and its landing on a 2,000-marble model: the tick claims the next uncoloured marble (the part
// is walked from its start), records it and launches a ball; the flight is then completed at once, which runs
// the landing: haptic and sound, the effect, the trigger on, the marble coloured, the part's count and
// record. The balls' 0.3 s rests are let run out between batches, untimed.
#include <benchmark/benchmark.h>

#include "bench/GameplayBenchModel.h"
#include "engine/core/Tweener.h"

namespace {

void FillTickAndLanding(benchmark::State& state) {
    gameplay_test::GameplayWorld g(gameplay_bench::Content().root());
    g.Open(gameplay_bench::kModel);
    game::GamePlayController* c = g.controller();
    if (!g.model()) {
        state.SkipWithError("the benchmark model did not open");
        return;
    }
    long runs = 0;
    for (auto _ : state) {
        game::PartTheModel* part = c->CurrentPart();
        if (!part || part->quantityMarblesUncolor == 0 || g.model()->isDone) {
            state.PauseTiming();
            g.Step(40);
            if (g.model()->isDone || !c->CurrentPart()) {
                gameplay_bench::Replay(g);
            }
            state.ResumeTiming();
            continue;
        }
        const int before = c->launchCount();
        c->StartCoroutine(c->FillColorAuto(true));
        if (c->launchCount() != before)
            if (engine::Node* ball = c->lastLaunchedBall()) g.world().tweens().KillTarget(ball, true);
        if (++runs % 64 == 0) {
            state.PauseTiming();
            g.Step(20);
            state.ResumeTiming();
        }
    }
    state.counters["launches"] = c->launchCount();
}
BENCHMARK(FillTickAndLanding)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
