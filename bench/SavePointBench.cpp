// What a save point of the progress record costs the game's thread: the copy handed to the store's writer,
// for a record of about 300 KB, with the store idle and while another process holds its write lock. Every
// save is waited for afterwards, outside the timed part, so each save point meets a writer that is done.
//   SavePointBench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SaveStore.h"
#include "engine/store/SqliteDatabase.h"
#include "game/data/DataAllModel.h"
#include "game/data/TypeModel.h"

namespace {

namespace fs = std::filesystem;

// Every model opened, each with parts full of coloured marbles: about 300 KB once encoded.
game::DataAllModel MakeRecord() {
    game::DataAllModel record;
    for (int m = 0; m < 66; ++m) {
        auto model = std::make_shared<game::DataModel>();
        model->IsPlay = true;
        for (int p = 0; p < 8; ++p) {
            auto part = std::make_shared<game::DataPartTheModel>();
            std::vector<int> ids;
            for (int i = 0; i < 130; ++i) ids.push_back((i * 37 + m * 11 + p) % 1000 + 1000);
            part->SetDataPartTheModel(std::move(ids), true);
            model->DataPartTheModel.Insert(p, part);
        }
        record.DataAll[*game::TypeModelFromValue(m)] = model;
    }
    return record;
}

fs::path BenchFolder() {
    const char* root = std::getenv("MOSAIC_BENCH_DIR");
    const fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
    std::string pattern = (base / "mosaic-savepoint-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

double Quantile(std::vector<double> ms, double q) {
    std::sort(ms.begin(), ms.end());
    return ms[static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size()))) - 1];
}

// `locked`: another connection holds the write lock for the whole run; the writer waits for it, the game
// must not. The saves are written once it is released.
void SavePoint(benchmark::State& state, bool locked) {
    const fs::path dir = BenchFolder();
    auto store = engine::SaveStore::Open(dir / engine::SaveStore::kFileName);
    game::DataAllModel record = MakeRecord();
    auto save = [&] { store->SaveLater("DataAllModel", [s = record.Snapshot()] { return s->ToJson(); }); };
    save();
    store->WaitUntilWritten();
    state.counters["bytes"] = static_cast<double>(store->Load<nlohmann::json>("DataAllModel").dump().size());
    std::string error;
    auto holder = engine::SqliteDatabase::Open((dir / engine::SaveStore::kFileName).string(), error);
    if (locked && !holder->Exec("BEGIN IMMEDIATE")) std::abort();
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        // A marble coloured since the last save point, as in play.
        record.AddIdColorMaskFill(*game::TypeModelFromValue(i % 66), 0, 5000 + i);
        ++i;
        const auto start = std::chrono::steady_clock::now();
        save();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        if (!locked) store->WaitUntilWritten();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
    }
    if (locked) holder->Exec("COMMIT");
    store->WaitUntilWritten();
    state.counters["median_ms"] = Quantile(ms, 0.5);
    state.counters["p99_ms"] = Quantile(ms, 0.99);
    state.counters["max_ms"] = Quantile(ms, 1.0);
    holder.reset();
    store.reset();
    fs::remove_all(dir);
}

BENCHMARK_CAPTURE(SavePoint, idle, false)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SavePoint, write_lock_held, true)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
