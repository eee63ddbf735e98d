// Applying a saved record to a 2,000-marble model: ModelController::SetUp from a half-full record (five parts
// finished, the sixth current), on the reused instance, with the bucket row, part selection and progress.
// Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameplayBenchModel.h"

namespace {

void SetUpFromHalfFullRecord(benchmark::State& state) {
    gameplay_test::GameplayWorld g(gameplay_bench::Content().root(), gameplay_bench::Record(5));
    g.Open(gameplay_bench::kModel);
    game::ModelController* model = g.model();
    game::DataModelRef record = g.record(gameplay_bench::kModel);
    if (!model || model->marbleCount() != 2000) {
        state.SkipWithError("the benchmark model did not open");
        return;
    }
    long runs = 0;
    for (auto _ : state) {
        model->SetUp(record, false);
        // The camera and bucket tweens each set-up starts run out between batches, as frames would let them.
        if (++runs % 256 == 0) {
            state.PauseTiming();
            g.Step(60);
            state.ResumeTiming();
        }
    }
    state.counters["marbles"] = model->marbleCount();
    state.counters["currentPart"] =
        g.controller()->dataPartChoose ? g.controller()->dataPartChoose->IndexPartChoose : -1;
}
BENCHMARK(SetUpFromHalfFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
