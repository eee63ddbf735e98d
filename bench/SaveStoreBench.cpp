// Saving the progress record through the save store against writing the same JSON to a file by hand
// (write, fsync, rename): the store's durability must cost about what a careful file write costs, every time.
// Compare medians and p99s over repetitions, interleaved so that both sides see the same disk:
//   SaveStoreBench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// Shaped like the game's progress record: models, each with its parts' colours and states.
struct PartRecord {
    int colorIndex;
    bool revealed;
    float fill;
};
struct ModelRecord {
    std::string typeModel;
    bool isDone;
    int countFilled;
    std::map<std::string, PartRecord> parts;
};
struct ProgressRecord {
    std::map<std::string, ModelRecord> models;
};
void to_json(nlohmann::json& j, const PartRecord& p) {
    j = {{"colorIndex", p.colorIndex}, {"revealed", p.revealed}, {"fill", p.fill}};
}
void to_json(nlohmann::json& j, const ModelRecord& m) {
    j = {{"typeModel", m.typeModel},
         {"isDone", m.isDone},
         {"countFilled", m.countFilled},
         {"parts", m.parts}};
}
void to_json(nlohmann::json& j, const ProgressRecord& r) { j = {{"models", r.models}}; }

constexpr int kModels = 60;
constexpr int kPartsPerModel = 70;
constexpr int kVariants = 4;        // consecutive saves differ in nearly every byte
constexpr int kIterations = 300;
constexpr std::chrono::milliseconds kPause{20};  // between two saves, far shorter than the game ever waits

ProgressRecord MakeRecord(int variant) {
    ProgressRecord record;
    for (int m = 0; m < kModels; ++m) {
        ModelRecord& model = record.models["Model_" + std::to_string(m)];
        model.typeModel = "PrefabModelBall/Model_" + std::to_string(m);
        model.isDone = (m + variant) % 5 == 0;
        for (int p = 0; p < kPartsPerModel; ++p) {
            const int seed = m * 1000 + p * 7 + variant * 131;
            model.parts["part_" + std::to_string(p)] =
                PartRecord{seed % 40, (seed + variant) % 3 == 0, static_cast<float>(seed % 997) / 997.0f};
            model.countFilled += (seed % 3 == 0);
        }
    }
    return record;
}

const std::vector<ProgressRecord>& Records() {
    static const std::vector<ProgressRecord> records = [] {
        std::vector<ProgressRecord> out;
        for (int v = 0; v < kVariants; ++v) out.push_back(MakeRecord(v));
        return out;
    }();
    return records;
}

// A folder of its own under $MOSAIC_BENCH_DIR (default: the system temp folder), removed afterwards.
class BenchDir {
public:
    BenchDir() {
        const char* root = std::getenv("MOSAIC_BENCH_DIR");
        const fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
        std::string pattern = (base / "mosaic-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// What a game without a database would do to save durably: a new file, synced, renamed over the old one.
void WriteFileDurably(const fs::path& file, const std::string& bytes) {
    const fs::path temp = fs::path(file).concat(".tmp");
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0 || close(fd) != 0) std::abort();
    if (rename(temp.c_str(), file.c_str()) != 0) std::abort();
}

double Quantile(std::vector<double> ms, double q) {
    std::sort(ms.begin(), ms.end());
    return ms[static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size()))) - 1];
}

void Report(benchmark::State& state, const std::string& prefix, const std::vector<double>& ms) {
    state.counters[prefix + "median_ms"] = Quantile(ms, 0.5);
    state.counters[prefix + "p99_ms"] = Quantile(ms, 0.99);
    state.counters[prefix + "max_ms"] = Quantile(ms, 1.0);
}

template <class Save>
double TimeOne(Save&& save) {
    const auto start = std::chrono::steady_clock::now();
    save();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void PauseBetweenSaves(benchmark::State& state) {
    state.PauseTiming();
    std::this_thread::sleep_for(kPause);
    state.ResumeTiming();
}

// The two kinds of 300 KB value: the progress record, whose encoding is most of the cost of any save, and a
// long text, whose encoding is cheap, so that the storage itself shows.
enum class Value { Record, Text };

const std::vector<std::string>& LongTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (int v = 0; v < kVariants; ++v) {
            std::string text;
            for (int i = 0; text.size() < 300'000; ++i) text += std::to_string(i * 7919 + v * 104729) + ",";
            out.push_back(std::move(text));
        }
        return out;
    }();
    return texts;
}

std::string Encode(Value value, int variant) {
    const auto v = static_cast<std::size_t>(variant);
    return value == Value::Record ? nlohmann::json(Records()[v]).dump()
                                  : nlohmann::json(LongTexts()[v]).dump();
}

// Until the commit has ended, as a durable file write is timed until its rename: the game's thread pays only
// the hand-over (SavePointBench), but a save counts once it is on disk.
void SaveInStore(engine::SaveStore& store, Value value, int variant) {
    const auto v = static_cast<std::size_t>(variant);
    if (value == Value::Record) {
        store.Save("DataAllModel", Records()[v]);
    } else {
        store.Save("DataAllModel", LongTexts()[v]);
    }
    store.WaitUntilWritten();
}

// What the game would do without the store: encode the same value the same way and write it by hand.
void SaveInFile(const fs::path& file, Value value, int variant) {
    WriteFileDurably(file, Encode(value, variant));
}

// Back to back, as a stress test: the store's background checkpoints compete with every save. Each iteration
// is timed on its own, because a stall every dozen saves hides in a mean but not in a p99.
void SaveStoreBackToBack(benchmark::State& state, Value value) {
    BenchDir dir;
    const fs::path file = dir.path() / engine::SaveStore::kFileName;
    auto store = engine::SaveStore::Open(file);
    for (int v = 0; v < kVariants; ++v) SaveInStore(*store, value, v);  // the file's pages exist already
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) ms.push_back(TimeOne([&] { SaveInStore(*store, value, i++ % kVariants); }));
    Report(state, "", ms);
    std::error_code ec;
    state.counters["wal_mb"] = static_cast<double>(fs::file_size(file.string() + "-wal", ec)) / 1e6;
    state.counters["bytes"] = static_cast<double>(Encode(value, 0).size());
}

void RawFileBackToBack(benchmark::State& state, Value value) {
    BenchDir dir;
    const fs::path file = dir.path() / "DataAllModel.json";
    SaveInFile(file, value, 0);
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) ms.push_back(TimeOne([&] { SaveInFile(file, value, i++ % kVariants); }));
    Report(state, "", ms);
    state.counters["bytes"] = static_cast<double>(Encode(value, 0).size());
}

// As the game saves, with a pause after each save, taking turns with the hand-written file so that both meet
// the same disk at the same moments; the pause lets the store's checkpoint finish before the file's turn.
void SaveStoreVersusFilePaced(benchmark::State& state, Value value) {
    BenchDir dir;
    auto store = engine::SaveStore::Open(dir.path() / engine::SaveStore::kFileName);
    const fs::path file = dir.path() / "DataAllModel.json";
    for (int v = 0; v < kVariants; ++v) {
        SaveInStore(*store, value, v);
        SaveInFile(file, value, v);
    }
    std::vector<double> storeMs, fileMs;
    int i = 0;
    for (auto _ : state) {
        const int v = i++ % kVariants;
        storeMs.push_back(TimeOne([&] { SaveInStore(*store, value, v); }));
        PauseBetweenSaves(state);
        fileMs.push_back(TimeOne([&] { SaveInFile(file, value, v); }));
        PauseBetweenSaves(state);
    }
    Report(state, "store_", storeMs);
    Report(state, "file_", fileMs);
    state.counters["median_ratio"] = Quantile(storeMs, 0.5) / Quantile(fileMs, 0.5);
    state.counters["p99_ratio"] = Quantile(storeMs, 0.99) / Quantile(fileMs, 0.99);
}

// The two floors under the saves of the record: encoding it, and writing its bytes encoded beforehand.
void EncodeOnly(benchmark::State& state) {
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        ms.push_back(TimeOne([&] { benchmark::DoNotOptimize(Encode(Value::Record, i++ % kVariants)); }));
    }
    Report(state, "", ms);
}

void RawFileWriteOnly(benchmark::State& state) {
    BenchDir dir;
    const fs::path file = dir.path() / "DataAllModel.json";
    std::vector<std::string> texts;
    for (int v = 0; v < kVariants; ++v) texts.push_back(Encode(Value::Record, v));
    WriteFileDurably(file, texts[0]);
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const auto v = static_cast<std::size_t>(i++ % kVariants);
        ms.push_back(TimeOne([&] { WriteFileDurably(file, texts[v]); }));
    }
    Report(state, "", ms);
}

#define MOSAIC_SAVE_BENCH(fn, name, value) \
    BENCHMARK_CAPTURE(fn, name, value)->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond)

MOSAIC_SAVE_BENCH(SaveStoreBackToBack, record, Value::Record);
MOSAIC_SAVE_BENCH(RawFileBackToBack, record, Value::Record);
MOSAIC_SAVE_BENCH(SaveStoreBackToBack, text, Value::Text);
MOSAIC_SAVE_BENCH(RawFileBackToBack, text, Value::Text);
MOSAIC_SAVE_BENCH(SaveStoreVersusFilePaced, record, Value::Record);
MOSAIC_SAVE_BENCH(SaveStoreVersusFilePaced, text, Value::Text);
BENCHMARK(EncodeOnly)->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawFileWriteOnly)->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
