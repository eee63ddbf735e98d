// The overlap pass in a world: enter once when a pair starts touching, exit when it stops, nothing while a
// side is disabled, both nodes told, and handlers free to switch colliders off while events are delivered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"

using namespace engine;

namespace {

// "m" + std::to_string(i) inserts in front of the number, which GCC 12 at -O3 misreads as an overlapping copy.
std::string Marble(int i) {
    std::string name = "m";
    name += std::to_string(i);
    return name;
}

class Recorder : public Component, public TriggerHandler {
  public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override {
        journal_.push_back(node()->name() + "+" + other.node()->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        journal_.push_back(node()->name() + "-" + other.node()->name());
    }
    std::function<void(Collider&)> onEnter;

  private:
    std::vector<std::string>& journal_;
};

class TriggerEventsTest : public ::testing::Test {
  protected:
    TriggerEventsTest() { physics.Attach(world); }

    template <class C = SphereCollider>
    C* Add(const std::string& name, glm::vec3 at, bool trigger = false) {
        Node* n = world.scenes().persistentScene().CreateRoot(name);
        n->SetLocalPosition(at);
        n->AddComponent<Recorder>(journal);
        C* c = n->AddComponent<C>();
        c->SetTrigger(trigger);
        return c;
    }

    World world;
    Physics physics{2.0f};
    std::vector<std::string> journal;
};

TEST_F(TriggerEventsTest, EnterOnceThenExitAndBothSidesAreTold) {
    SphereCollider* ball = Add("ball", {5, 0, 0}, true);
    Add("marble", {0, 0, 0});
    Add("far", {0, 40, 0});
    world.Step();
    EXPECT_TRUE(journal.empty());
    ball->node()->SetLocalPosition({0.5f, 0, 0});
    world.Step();
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"ball+marble", "marble+ball"}));
    journal.clear();
    ball->node()->SetLocalPosition({5, 0, 0});
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"ball-marble", "marble-ball"}));
}

TEST_F(TriggerEventsTest, EnablingATriggerOverCollidersEntersEachOfThem) {
    CapsuleCollider* ball = Add<CapsuleCollider>("ball", {0, 0, 0}, true);
    ball->SetEnabled(false);
    for (int i = -2; i <= 2; ++i) Add(Marble(i), {i * 0.9f, 0, 0});
    world.Step();
    EXPECT_TRUE(journal.empty());  // a disabled trigger meets nothing
    ball->SetEnabled(true);
    world.Step();
    // Radius 0.5 against radius 0.5 at 0.9 apart: the middle three, not the outer two.
    EXPECT_EQ(physics.TouchingCount(*ball), 3u);
    ball->SetEnabled(false);
    journal.clear();
    world.Step();
    EXPECT_TRUE(journal.empty());  // a pair that ends by disabling raises no exit
    ball->SetEnabled(true);
    world.Step();
    EXPECT_EQ(physics.TouchingCount(*ball), 3u);
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(TriggerEventsTest, CollidersWithoutATriggerNeverMeetEachOther) {
    Add("a", {0, 0, 0});
    Add("b", {0.1f, 0, 0});
    Add<BoxCollider>("c", {0, 0.1f, 0});
    world.Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerEventsTest, AMovedColliderIsFoundWhereItIsNow) {
    SphereCollider* ball = Add("ball", {10, 0, 0}, true);
    SphereCollider* marble = Add("marble", {0, 0, 0});
    world.Step();
    marble->node()->SetLocalPosition({10.2f, 0, 0});  // several cells away
    world.Step();
    EXPECT_EQ(physics.TouchingCount(*ball), 1u);
    // Through a parent too: the grid follows world positions.
    Node* parent = world.scenes().persistentScene().CreateRoot("part");
    marble->node()->SetParent(parent, false);
    parent->SetLocalPosition({-30, 0, 0});
    world.Step();
    EXPECT_EQ(physics.TouchingCount(*ball), 0u);
}

TEST_F(TriggerEventsTest, TwoTriggersMeetOnceAndAHandlerMaySwitchThingsOff) {
    SphereCollider* a = Add("a", {0, 0, 0}, true);
    Add("b", {0.5f, 0, 0}, true);
    SphereCollider* c = Add("c", {-0.5f, 0, 0});
    // The first enter switches the other collider off: the remaining events of that pair are dropped.
    a->node()->GetComponent<Recorder>()->onEnter = [&](Collider& other) {
        if (other.node()->name() == "c") c->SetEnabled(false);
    };
    world.Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a+b"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b+a"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a+c"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c+a"), 0);
}

TEST_F(TriggerEventsTest, ManyCollidersComingAndGoingKeepTheirPlaces) {
    std::vector<SphereCollider*> marbles;
    for (int i = 0; i < 200; ++i) marbles.push_back(Add(Marble(i), {i * 3.0f, 0, 0}));
    SphereCollider* ball = Add("ball", {0, 0, 0}, true);
    for (int i = 0; i < 200; i += 2) marbles[i]->SetEnabled(false);  // compacts the slots many times
    for (int i = 1; i < 200; i += 2) {
        ball->node()->SetLocalPosition({i * 3.0f, 0, 0});
        world.Step();
        ASSERT_EQ(physics.TouchingCount(*ball), 1u) << i;
        ball->node()->SetLocalPosition({(i + 1) * 3.0f, 0, 0});
        world.Step();
        ASSERT_EQ(physics.TouchingCount(*ball), 0u) << i;
    }
    world.Destroy(marbles[1]->node());
    ball->node()->SetLocalPosition({3.0f, 0, 0});
    world.Step();
    world.Step();
    EXPECT_EQ(physics.TouchingCount(*ball), 0u);
    EXPECT_EQ(physics.colliderCount(), 100u);
}

}  // namespace
