// The cost of the frame itself: an empty headless world, and one with a few hundred idle components.
#include <benchmark/benchmark.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

// Times World::Step alone, with setup kept outside the measured loop: first on a world with one
// bare root, then with many children that each carry a counting component.
class Ticking : public engine::Component {
public:
    // Without DoNotOptimize the compiler could drop the otherwise unread count.
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    int ticks = 0;
};

void EmptyHeadlessFrame(benchmark::State& state) {
    engine::World world;
    world.scenes().Register(0, "Empty", [](engine::Scene& s) { s.CreateRoot("Main Camera"); });
    world.scenes().LoadScene(0);
    for (auto _ : state) world.Step();
}
BENCHMARK(EmptyHeadlessFrame);

// Items are components times steps: 10 steps at 100 components count as 1000, so the rate compares
// across sizes.
void FrameWithTickingComponents(benchmark::State& state) {
    engine::World world;
    engine::Node* root = world.scenes().persistentScene().CreateRoot("root");
    for (int i = 0; i < state.range(0); ++i) root->CreateChild("n")->AddComponent<Ticking>();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithTickingComponents)->Arg(100)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
