// Scenes by build index: held activation, single loads replacing the loaded scenes, unloads, objects that
// survive loads, the once-per-run hook; and the object pool.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

// Loads, replaces and unloads three small scenes and follows the effects through the journal and
// the list of loaded indexes. SetUp registers a builder for each index that adds one root with a
// Probe labelled after it. Asynchronous operations move forward when the world steps, while
// LoadScene has its scene ready on return. The before-first-load hooks belong to SceneManager
// itself and outlive a world, so they are cleared on both sides of each test. The last test leaves
// scenes aside and reuses nodes through the object pool.
struct SceneTest : ::testing::Test {
    Journal journal;
    World world;
    void SetUp() override {
        SceneManager::ClearBeforeFirstSceneLoadHooks();
        for (int i = 0; i < 3; ++i)
            world.scenes().Register(i, "S" + std::to_string(i), [this, i](Scene& s) {
                // The index is captured by value because the builder runs long after the loop has
                // ended.
                s.CreateRoot("root" + std::to_string(i))->AddComponent<Probe>(journal, "s" + std::to_string(i));
            });
    }
    void TearDown() override { SceneManager::ClearBeforeFirstSceneLoadHooks(); }
};

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = world.scenes().LoadSceneAsync(1);
    // Must be set before the first step, or the scene could activate in it.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);
    world.Step();
    world.Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(journal.empty());  // built, but nothing woke
    bool completed = false;
    op->completed = [&] { completed = true; };
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(world.scenes().loadedBuildIndexes(), std::vector<int>{1});
    // Activation comes early in the step, so the new scene gets its Start and first Update in that
    // same frame.
    EXPECT_EQ(journal, (Journal{"s1.Awake", "s1.OnEnable", "s1.Start", "s1.Update"}));
}

TEST_F(SceneTest, SingleLoadReplacesLoadedScenesButKeepsSurvivors) {
    world.scenes().LoadScene(0);
    world.scenes().LoadScene(1, LoadSceneMode::Additive);
    Node* keeper = world.scenes().GetSceneByBuildIndex(1)->FindRoot("root1");
    // Takes root1 out of scene 1, so the single load below removes that scene without destroying
    // the node.
    world.scenes().DontDestroyOnLoad(keeper);
    EXPECT_EQ(world.scenes().loadedBuildIndexes(), (std::vector<int>{0, 1}));
    journal.clear();
    world.scenes().LoadSceneAsync(2);
    world.Step();
    EXPECT_EQ(world.scenes().loadedBuildIndexes(), std::vector<int>{2});
    // The old scene is torn down before the new one wakes, so these are the first two entries.
    EXPECT_EQ(journal[0], "s0.OnDisable");
    EXPECT_EQ(journal[1], "s0.OnDestroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s1.OnDestroy"), 0);
    EXPECT_TRUE(keeper->activeInHierarchy());
}

TEST_F(SceneTest, UnloadTearsDownAndUnknownIndexesFailCleanly) {
    world.scenes().LoadScene(0);
    world.scenes().LoadScene(1, LoadSceneMode::Additive);
    auto op = world.scenes().UnloadSceneAsync(0);
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(world.scenes().loadedBuildIndexes(), std::vector<int>{1});
    auto bad = world.scenes().LoadSceneAsync(42);
    // An index that was never registered fails at once, without a step. A failed operation also
    // counts as done.
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->failed());
    // Index 2 is registered but not loaded, which is a failure too.
    auto notLoaded = world.scenes().UnloadSceneAsync(2);
    world.Step();
    EXPECT_TRUE(notLoaded->failed());
}

TEST_F(SceneTest, HookRunsOnceBeforeTheFirstSceneLoads) {
    int runs = 0;
    // Starts at a value the hook cannot produce here, so the 0 checked below must have been
    // written by it.
    std::size_t loadedWhenRun = 99;
    SceneManager::AddBeforeFirstSceneLoad([&](World& w) {
        ++runs;
        loadedWhenRun = w.scenes().loadedBuildIndexes().size();
    });
    World run;
    run.scenes().Register(0, "A", {});
    run.scenes().LoadScene(0);
    run.scenes().LoadScene(0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loadedWhenRun, 0u);
}

TEST_F(SceneTest, PoolReusesDespawnedInstancesAndForgetsDestroyedOnes) {
    Node* parent = world.scenes().persistentScene().CreateRoot("parent");
    int built = 0;
    Prefab prefab("Ball", [&] {
        ++built;
        auto n = std::make_unique<Node>();
        n->AddComponent<Probe>(journal, "ball");
        return n;
    });
    ObjectPool& pool = world.pool();
    Node* a = pool.Spawn(prefab, parent);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "Ball");
    a->SetLocalPosition({1, 2, 3});
    // Despawn deactivates the node and keeps it under the prefab's name for the next Spawn.
    pool.Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.freeCount("Ball"), 1u);
    Node* b = pool.Spawn(prefab, parent);
    EXPECT_EQ(a, b);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(b->localPosition(), glm::vec3(1, 2, 3));  // a reused instance keeps what it was
    // The second Spawn returns the same node, so the factory and Awake have each run once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ball.Awake"), 1);
    pool.Despawn(b);
    world.Destroy(parent);
    world.Step();
    // The idle ball went with the parent, and the pool dropped it instead of handing out a dead
    // node. The next Spawn therefore builds a second one.
    EXPECT_EQ(pool.freeCount("Ball"), 0u);
    Node* other = world.scenes().persistentScene().CreateRoot("other");
    EXPECT_NE(pool.Spawn(prefab, other), nullptr);
    EXPECT_EQ(built, 2);
}

}  // namespace
