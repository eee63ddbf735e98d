// The order of lifecycle calls and of the frame: the contract every later component relies on.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

// Drives nodes and components through creation, activation, frames and destruction, and compares
// the calls they receive with an expected list. Probe components append "label.Call" to the
// journal, so comparing the whole journal checks both the order and the absence of extra calls.
// Tests clear it once the setup calls are of no interest. The last three tests leave the journal
// aside and check node transforms and sibling order.
struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the world, whose end still writes to it
    World world;
    Scene& scene() { return world.scenes().persistentScene(); }
};

TEST_F(LifecycleTest, CreationOrderIsAwakeEnableThenStartBeforeFirstUpdate) {
    Node* n = scene().CreateRoot("a");
    n->AddComponent<Probe>(journal, "a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the next step.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    world.Step();
    world.Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilActivated) {
    Node* parent = scene().CreateRoot("p");
    parent->SetActive(false);
    Node* child = parent->CreateChild("c");
    child->AddComponent<Probe>(journal, "c");
    world.Step();
    // The child is active itself, but its parent is not, and that is enough to hold back Awake.
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenFirstAndReactivationDoesNotAwakeAgain) {
    Node* p = scene().CreateRoot("p");
    p->AddComponent<Probe>(journal, "p");
    p->CreateChild("c")->AddComponent<Probe>(journal, "c");
    world.Step();
    journal.clear();
    p->SetActive(false);
    // Going down runs from child to parent, coming up from parent to child, so a child is enabled
    // only while its parent already is.
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "p.OnDisable"}));
    journal.clear();
    p->SetActive(true);
    EXPECT_EQ(journal, (Journal{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameDisableThenDestroy) {
    Node* p = scene().CreateRoot("p");
    p->AddComponent<Probe>(journal, "p");
    p->CreateChild("c")->AddComponent<Probe>(journal, "c");
    world.Step();
    journal.clear();
    Ref<Node> ref(p);
    world.Destroy(p);
    EXPECT_TRUE(ref);  // still answers until the frame's end
    world.Step();
    EXPECT_FALSE(ref);
    // Both nodes still get their Update in the frame that destroys them. Every OnDisable then
    // comes before the first OnDestroy, children first in both passes.
    EXPECT_EQ(journal, (Journal{"p.Update", "c.Update", "c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentEnabledFlagControlsUpdatesButAwakeStillRuns) {
    Node* n = scene().CreateRoot("n");
    n->SetActive(false);
    auto* probe = n->AddComponent<Probe>(journal, "n");
    probe->SetEnabled(false);
    n->SetActive(true);
    // Activating the node wakes a disabled component but does not enable it, and the step that
    // follows adds neither Start nor Update.
    EXPECT_EQ(journal, (Journal{"n.Awake"}));
    world.Step();
    probe->SetEnabled(true);
    world.Step();
    EXPECT_EQ(journal, (Journal{"n.Awake", "n.OnEnable", "n.Start", "n.Update"}));
}

TEST_F(LifecycleTest, OnlyComponentsThatOverrideUpdateAreTicked) {
    Node* n = scene().CreateRoot("n");
    n->AddComponent<testing_support::Quiet>();
    EXPECT_EQ(world.updateListSize(), 0u);
    n->AddComponent<Probe>(journal, "n");
    EXPECT_EQ(world.updateListSize(), 1u);
}

TEST_F(LifecycleTest, DestroyingDuringUpdateSkipsNothingAndCreatingDuringUpdateStartsNextFrame) {
    Node* a = scene().CreateRoot("a");
    Node* b = scene().CreateRoot("b");
    auto* pa = a->AddComponent<Probe>(journal, "a");
    b->AddComponent<Probe>(journal, "b");
    world.Step();
    journal.clear();
    pa->onUpdate = [&] {
        // Clears the handler so that it acts in one frame only. Probe calls a copy, so the
        // captures stay valid for the lines below.
        pa->onUpdate = nullptr;
        world.Destroy(b);
        scene().CreateRoot("n")->AddComponent<Probe>(journal, "n");
    };
    world.Step();
    // The new node wakes at once but is not updated in this frame, while b still gets its turn
    // before it goes.
    EXPECT_EQ(journal, (Journal{"a.Update", "n.Awake", "n.OnEnable", "b.Update", "b.OnDisable", "b.OnDestroy"}));
    journal.clear();
    world.Step();
    // Pending Start calls run before the first Update of the frame, even for a node created last.
    EXPECT_EQ(journal, (Journal{"n.Start", "a.Update", "n.Update"}));
}

TEST_F(LifecycleTest, FocusAndPauseReachEnabledComponentsOnly) {
    scene().CreateRoot("a")->AddComponent<Probe>(journal, "a");
    Node* b = scene().CreateRoot("b");
    b->AddComponent<Probe>(journal, "b");
    b->SetActive(false);
    journal.clear();
    world.SendApplicationFocus(false);
    world.SendApplicationPause(true);
    EXPECT_EQ(journal, (Journal{"a.Blur", "a.Pause"}));
}

TEST_F(LifecycleTest, WorldEndDestroysEverything) {
    // Declared outside the block because the world's destructor still writes to it. No frame runs,
    // so there is no Start.
    Journal local;
    {
        World w;
        w.scenes().persistentScene().CreateRoot("x")->AddComponent<Probe>(local, "x");
    }
    EXPECT_EQ(local, (Journal{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPose) {
    Node* a = scene().CreateRoot("a");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 2});
    Node* c = scene().CreateRoot("c");
    c->SetLocalPosition({4, 2, 0});
    c->SetParent(a);
    EXPECT_NEAR(c->position().x, 4, 1e-5);
    // The parent sits at 10 with scale 2, so world 4 becomes (4 - 10) / 2 = -3, and scale 1
    // becomes 0.5.
    EXPECT_NEAR(c->localPosition().x, -3, 1e-5);
    EXPECT_NEAR(c->localScale().x, 0.5, 1e-5);
    a->SetLocalPosition({0, 0, 0});
    // The local position is kept when the parent moves: 0 + 2 * -3 = -6.
    EXPECT_NEAR(c->position().x, -6, 1e-5);
}

TEST_F(LifecycleTest, EulerAnglesRoundTrip) {
    Node* n = scene().CreateRoot("n");
    // Degrees from 0 up to 360: 270 and 350 must come back as they are and not as -90 and -10.
    for (glm::vec3 e : {glm::vec3(30, 45, 60), glm::vec3(0, 270, 0), glm::vec3(10, 0, 350)}) {
        n->SetLocalEulerAngles(e);
        const glm::vec3 back = n->localEulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
}

TEST_F(LifecycleTest, SiblingIndexMoves) {
    Node* p = scene().CreateRoot("p");
    Node* a = p->CreateChild("a");
    p->CreateChild("b");
    Node* c = p->CreateChild("c");
    // a, b, c becomes c, a, b; moving a to the end then gives c, b, a.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->child(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(p->child(2), a);
    EXPECT_EQ(p->Find("b")->siblingIndex(), 1);
}

}  // namespace
