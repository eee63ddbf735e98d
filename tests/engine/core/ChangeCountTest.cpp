// What counts as a change to what could be drawn: every edit of the tree (transforms, activity, hierarchy,
// components) and of a tracked field notes one; writing what is already there, and idle frames, note none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/ChangeCount.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Tracked.h"
#include "engine/core/World.h"
#include "engine/core/Probe.h"

using namespace engine;

namespace {

// Compares the change counter before and after single edits to a small scene. SetUp builds a root
// with two children and a sleeping root with one child, then steps the world so that first-frame
// work is over before anything is measured. Both table tests pass their edits to Notes, one
// expecting the counter to move and the other expecting it to stay. The cases of a table share one
// fixture and run from top to bottom, so a case may rely on what an earlier one left behind.
struct ChangeCountTest : ::testing::Test {
    World world;
    testing_support::Journal journal;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* sleeping = nullptr;
    Node* dozing = nullptr;
    testing_support::Quiet* quiet = nullptr;
    Tracked<glm::vec2> size{glm::vec2(100.0f)};
    Tracked<float> alpha = 1.0f;

    void SetUp() override {
        world.scenes().Register(0, "C", [](Scene&) {});
        world.scenes().LoadScene(0);
        Scene* scene = world.scenes().GetSceneByBuildIndex(0);
        a = scene->CreateRoot("A");
        b = a->CreateChild("B");
        c = a->CreateChild("C");
        sleeping = scene->CreateRoot("Sleeping");
        sleeping->SetActive(false);
        dozing = sleeping->CreateChild("Dozing");
        quiet = b->AddComponent<testing_support::Quiet>();
        // The unchanged-position case writes these same numbers again, so the two must stay equal.
        b->SetLocalPosition({1, 2, 3});
        world.Step();
    }
    // Reports whether the counter differs after the edit. How far it moved does not matter, so an
    // edit may note several changes.
    static bool Notes(const std::function<void()>& edit) {
        const uint64_t before = ChangeCount::value();
        edit();
        return ChangeCount::value() != before;
    }
};

TEST_F(ChangeCountTest, EveryEditOfTheTreeOrOfATrackedFieldIsNoted) {
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    // The order matters: c is deactivated before it is activated, and quiet is disabled, enabled
    // and then destroyed. No case may use quiet after that.
    const Case cases[] = {
        {"local position", [&] { b->SetLocalPosition({4, 5, 6}); }},
        {"local rotation", [&] { b->SetLocalEulerAngles({0, 30, 0}); }},
        {"local scale", [&] { b->SetLocalScale(glm::vec3(2.0f)); }},
        {"world position", [&] { c->SetPosition({7, 8, 9}); }},
        {"deactivated", [&] { c->SetActive(false); }},
        {"activated", [&] { c->SetActive(true); }},
        {"switched off under a sleeping parent", [&] { dozing->SetActive(false); }},
        {"sibling order", [&] { c->SetAsFirstSibling(); }},
        {"moved under another parent", [&] { c->SetParent(b); }},
        {"new child", [&] { a->CreateChild("D"); }},
        {"component added to a sleeping node", [&] { sleeping->AddComponent<testing_support::Quiet>(); }},
        {"component disabled", [&] { quiet->SetEnabled(false); }},
        {"component enabled", [&] { quiet->SetEnabled(true); }},
        {"component destroyed",
         [&] {
             world.Destroy(quiet);
             // Destruction is carried out at the end of a frame, so the step belongs to the edit
             // being measured.
             world.Step();
         }},
        {"sleeping node destroyed",
         [&] {
             world.Destroy(sleeping);
             // Takes the child dozing along, so its own case has to come earlier.
             world.Step();
         }},
        {"tracked vector", [&] { size = glm::vec2(10.0f, 20.0f); }},
        {"tracked vector, compound", [&] { size += glm::vec2(1.0f, 0.0f); }},
        {"tracked float", [&] { alpha = 0.5f; }},
    };
    for (const Case& edit : cases) EXPECT_TRUE(Notes(edit.edit)) << edit.name;
}

TEST_F(ChangeCountTest, WritingWhatIsThereAndIdleFramesAreNoChange) {
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    // Each case writes the value SetUp or the initializers left: scale 1, size 100, alpha 1, c as
    // a child of a. An edit that really changed something here could spoil the cases after it.
    const Case cases[] = {
        {"same local position", [&] { b->SetLocalPosition({1, 2, 3}); }},
        {"same rotation", [&] { b->SetLocalRotation(b->localRotation()); }},
        {"same scale", [&] { b->SetLocalScale(glm::vec3(1.0f)); }},
        {"active again", [&] { b->SetActive(true); }},
        {"enabled again", [&] { quiet->SetEnabled(true); }},
        {"same parent", [&] { c->SetParent(a); }},
        {"same sibling index", [&] { c->SetSiblingIndex(c->siblingIndex()); }},
        {"same tracked vector", [&] { size = glm::vec2(100.0f); }},
        {"tracked vector plus nothing", [&] { size += glm::vec2(0.0f); }},
        {"same tracked float", [&] { alpha = 1.0f; }},
        {"idle frames", [&] { world.Step(); world.Step(); }},
    };
    for (const Case& edit : cases) EXPECT_FALSE(Notes(edit.edit)) << edit.name;
}

TEST(Tracked, ReadsAsItsValue) {
    // These fractions are exact in binary floating point, so the results can be compared with
    // plain equality.
    Tracked<glm::vec2> anchor{glm::vec2(0.25f, 0.75f)};
    Tracked<glm::vec2> other{glm::vec2(0.5f)};
    // Both operands are wrapped and the result is a plain vector: 0.5 - 0.25 = 0.25 and 0.5 - 0.75
    // = -0.25.
    const glm::vec2 span = other - anchor;
    EXPECT_EQ(span, glm::vec2(0.25f, -0.25f));
    EXPECT_EQ(anchor * 2.0f, glm::vec2(0.5f, 1.5f));
    EXPECT_FLOAT_EQ(anchor->y, 0.75f);
    EXPECT_TRUE(anchor == glm::vec2(0.25f, 0.75f));
    Tracked<std::shared_ptr<int>> shared;
    // A tracked pointer tests as the pointer it holds, false while empty, and dereferencing it
    // reaches the int itself.
    EXPECT_FALSE(shared);
    shared = std::make_shared<int>(3);
    EXPECT_TRUE(shared);
    EXPECT_EQ(*shared, 3);
}

}  // namespace
