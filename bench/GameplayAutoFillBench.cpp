// The whole process of colouring a 2,000-marble model in auto-fill mode, headless: a fresh world, the game
// scene, the pick (template load, model build, record created and saved), auto-fill switched on, every frame
// until the win, and the way back (the save). Reported per whole run, with the frames it took.
#include <benchmark/benchmark.h>

#include "bench/GameplayBenchModel.h"

namespace {

void WholeAutoFill2000(benchmark::State& state) {
    const auto& content = gameplay_bench::Content();
    long frames = 0;
    for (auto _ : state) {
        gameplay_test::GameplayWorld g(content.root());
        g.Open(gameplay_bench::kModel);
        game::GamePlayController* c = g.controller();
        c->OnClickButtonAutofillOn();
        frames = 0;
        while (!(g.model() && g.model()->isDone) && frames < 60 * 60 * 10) {
            g.Step();
            ++frames;
            g.ContinueFromProgressPopup();  // each quarter's popup suspends auto-fill until continued
        }
        if (!g.model()->isDone) state.SkipWithError("auto-fill did not finish the model");
        g.screen()->OnClickBtnBack();
        g.Step();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["gameSeconds"] = static_cast<double>(frames) / 60.0;
}
BENCHMARK(WholeAutoFill2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
