// Applying a saved record to a 2,000-marble model: ModelController::SetUp from a half-full record (five parts
// finished, the sixth current), with the bucket row, part selection, colours and progress. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameplayBenchModel.h"

namespace {

// range(0) 0: the instance already shows what the record says (a model opened again from the pool);
// 1: every part hidden first, untimed, as a template comes out of the pool the first time.
void SetUpFromHalfFullRecord(benchmark::State& state) {
    gameplay_test::GameplayWorld g(gameplay_bench::Content().root(), gameplay_bench::Record(5));
    g.Open(gameplay_bench::kModel);
    game::ModelController* model = g.model();
    game::DataModelRef record = g.record(gameplay_bench::kModel);
    if (!model || model->marbleCount() != 2000) {
        state.SkipWithError("the benchmark model did not open");
        return;
    }
    const bool fromHidden = state.range(0) == 1;
    long runs = 0;
    for (auto _ : state) {
        if (fromHidden) {
            state.PauseTiming();
            for (auto& part : model->PartTheModelList) part->node()->SetActive(false);
            state.ResumeTiming();
        }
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
BENCHMARK(SetUpFromHalfFullRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
