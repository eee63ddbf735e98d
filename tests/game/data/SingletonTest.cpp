// The single-instance base: lookup before the instance woke, duplicates removing their whole object, the slot
// emptied on destruction, and persistence across a scene load.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/data/Singleton.h"

using namespace game;

namespace {

// Counts its hook calls so a test can tell which path filled the slot: registered stays 0 when a
// lookup got there first and becomes 1 when the manager's own Awake did it.
class Manager : public Singleton<Manager> {
  public:
    int registered = 0;
    int destroyedInstance = 0;
    // Points outside the component, because the manager's own count can't be read once Step has
    // removed it. The target must outlive the manager; null means nobody is counting.
    int* destroyedCounter = nullptr;
    void OnRegisterInstance() override { ++registered; }
    void OnDestroyInstance() override {
        ++destroyedInstance;
        if (destroyedCounter) ++*destroyedCounter;
    }
};

// Looks the manager up in its own Awake, before a manager later in the scene has woken.
class EarlyCaller : public engine::Component {
  public:
    Manager* seen = nullptr;
    void Awake() override { seen = Manager::I(); }
};

struct SingletonTest : ::testing::Test {
    engine::World world;
    // The scene must be loaded, as the lookup result is used unchecked. A missing root gives null,
    // which the duplicate test relies on.
    engine::Node* Root(int scene, const std::string& name) {
        return world.scenes().GetSceneByBuildIndex(scene)->FindRoot(name);
    }
};

// The caller's root is created first, so its Awake runs I() while the manager is still asleep. The
// lookup puts the manager in the slot, and its later Awake finds itself there: it is no duplicate,
// but it also skips the hook and the move to the persistent scene.
TEST_F(SingletonTest, LookupBeforeAwakeRegistersAndTheLaterAwakeLeavesItBe) {
    world.scenes().Register(0, "S0", [](engine::Scene& s) {
        s.CreateRoot("caller")->AddComponent<EarlyCaller>();
        s.CreateRoot("manager")->AddComponent<Manager>()->_isPersistent = true;
    });
    world.scenes().LoadScene(0);
    world.Step();
    Manager* manager = Root(0, "manager")->GetComponent<Manager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(Root(0, "caller")->GetComponent<EarlyCaller>()->seen, manager);
    EXPECT_EQ(Manager::I(), manager);
    EXPECT_FALSE(manager->node()->pendingDestroy());
    EXPECT_EQ(manager->registered, 0);                     // no OnRegisterInstance
    EXPECT_EQ(manager->node()->scene()->buildIndex(), 0);  // _isPersistent not applied
}

TEST_F(SingletonTest, ADuplicateDestroysItsWholeObjectAndTheFirstStays) {
    world.scenes().Register(0, "S0", [](engine::Scene& s) {
        s.CreateRoot("first")->AddComponent<Manager>();
        engine::Node* second = s.CreateRoot("second");
        second->AddComponent<Manager>();
        second->CreateChild("child");
    });
    world.scenes().LoadScene(0);
    Manager* first = Root(0, "first")->GetComponent<Manager>();
    EXPECT_EQ(first->registered, 1);
    // The duplicate is marked during the load but can still be found until Step carries out the
    // removal.
    EXPECT_TRUE(Root(0, "second")->pendingDestroy());
    world.Step();
    EXPECT_EQ(Root(0, "second"), nullptr);
    EXPECT_EQ(Manager::I(), first);
    // The duplicate's removal must not reach the first manager's hook or empty the slot it holds.
    EXPECT_EQ(first->destroyedInstance, 0);
}

TEST_F(SingletonTest, DestroyingTheInstanceEmptiesTheSlotForTheNextOneLoaded) {
    int destroyed = 0;
    world.scenes().Register(0, "S0", [&](engine::Scene& s) {
        s.CreateRoot("manager")->AddComponent<Manager>()->destroyedCounter = &destroyed;
    });
    world.scenes().Register(1, "S1", [](engine::Scene& s) {
        s.CreateRoot("caller")->AddComponent<EarlyCaller>();
        s.CreateRoot("manager")->AddComponent<Manager>();
    });
    world.scenes().LoadScene(0);
    world.Destroy(Root(0, "manager"));
    // Destroy only takes effect here, so the hook count and the empty slot are checked after the
    // step.
    world.Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Manager::I(), nullptr);

    // Additive keeps scene 0 loaded beside scene 1. The early caller must get the new manager, not
    // the destroyed one.
    world.scenes().LoadScene(1, engine::LoadSceneMode::Additive);
    Manager* next = Root(1, "manager")->GetComponent<Manager>();
    EXPECT_EQ(Root(1, "caller")->GetComponent<EarlyCaller>()->seen, next);
    EXPECT_EQ(Manager::I(), next);
    EXPECT_FALSE(next->node()->pendingDestroy());
}

TEST_F(SingletonTest, APersistentInstanceSurvivesASingleSceneLoad) {
    world.scenes().Register(0, "S0", [](engine::Scene& s) {
        // The flag is set after AddComponent and still counts, because Awake runs only once the
        // scene has been built.
        s.CreateRoot("manager")->AddComponent<Manager>()->_isPersistent = true;
    });
    world.scenes().Register(1, "S1", [](engine::Scene& s) { s.CreateRoot("other"); });
    world.scenes().LoadScene(0);
    Manager* manager = Manager::I();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->registered, 1);
    // The default mode replaces scene 0. The manager has left it for the persistent scene, which
    // loadedBuildIndexes does not list.
    world.scenes().LoadScene(1);
    world.Step();
    EXPECT_EQ(world.scenes().loadedBuildIndexes(), std::vector<int>{1});
    EXPECT_EQ(Manager::I(), manager);
    EXPECT_TRUE(manager->isActiveAndEnabled());
    EXPECT_EQ(manager->node()->scene()->buildIndex(), engine::SceneManager::kPersistentIndex);
}

}  // namespace
