// Recovering the whole entries of a progress record that no longer parses, as the game does at start-up.
// The time must grow with the record's size only, whatever the damage: compare the per-byte rate
// (bytes_per_second) across sizes, for an ordinary record with a few stray bytes and for hostile ones.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "game/data/DataAllModel.h"
#include "game/data/JsonReader.h"

namespace {

// About `bytes` of ordinary record: entries of three parts with a few hundred ids each; one stray byte in
// every tenth entry.
std::string DamagedRecord(std::size_t bytes) {
    std::string text = "{\"DataAll\":[";
    for (int m = 0; text.size() < bytes; ++m) {
        if (m) text += ',';
        text += "[" + std::to_string(m % 66) + ",{\"DataPartTheModel\":[";
        for (int p = 0; p < 3; ++p) {
            text += (p ? ",[" : "[") + std::to_string(p) + ",{\"IsShow\":true,\"listIdMarblesFillColor\":[";
            for (int id = 0; id < 300; ++id) text += (id ? "," : "") + std::to_string(id);
            text += "]}]";
        }
        text += m % 10 == 3 ? "],\"IsDone\":fa#lse,\"IsPlay\":true}]" : "],\"IsDone\":false,\"IsPlay\":true}]";
    }
    return text + "]";  // cut: the closing brace is missing
}

// Entries that never end, one inside the other.
std::string UnendedEntries(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "[0,{\"a\":";
    return text;
}

// Entries inside one another that all end, each damaged at its heart.
std::string NestedDamagedEntries(std::size_t bytes) {
    const std::size_t levels = bytes / 16;
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "[0,{\"a\":";
    text += "#";
    for (std::size_t i = 0; i < levels; ++i) text += "}]";
    return text;
}

// A hundred entries inside one another, each holding a long text, all damaged at the innermost.
std::string DeepFilledEntries(std::size_t bytes) {
    const std::string filler(bytes / 100, 'x');
    std::string text;
    for (int i = 0; i < 100; ++i) text += "[0,{\"a\":\"" + filler + "\",\"b\":";
    text += "#";
    for (int i = 0; i < 100; ++i) text += "}]";
    return text;
}

// One quote out of place before a run of entries that each hold a text: every text flips.
std::string StrayQuoteThenTexts(std::size_t bytes) {
    std::string text = "{\"DataAll\":[\"";
    while (text.size() < bytes) text += "[1,{\"x\":\"[2,{\"}],";
    return text;
}

template <std::string (*Make)(std::size_t)>
void BM_Salvage(benchmark::State& state) {
    const std::string text = Make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        game::JsonReader reader("bench", false);
        benchmark::DoNotOptimize(game::DataAllModel::Salvage(text, reader));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_Salvage<DamagedRecord>)->Arg(1 << 18)->Arg(1 << 22)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Salvage<UnendedEntries>)->Arg(1 << 18)->Arg(1 << 22)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Salvage<NestedDamagedEntries>)->Arg(1 << 18)->Arg(1 << 22)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Salvage<DeepFilledEntries>)->Arg(1 << 18)->Arg(1 << 22)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Salvage<StrayQuoteThenTexts>)->Arg(1 << 18)->Arg(1 << 22)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
