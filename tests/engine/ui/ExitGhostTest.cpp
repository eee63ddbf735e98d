// Which hides leave a fading ghost, and what it is made of: a popup's dim fades in place while its card shrinks
// about its own centre; nothing of it can be hit once it is hidden.
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/UiGhosts.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTree.h"

using namespace engine;
using testing_support::UiTestWorld;

namespace {

struct GhostWorld : UiTestWorld {
    UiGhosts ghosts;
    GhostWorld() { ghosts.Attach(world); }

    // A full-screen popup: a translucent dim that takes every touch, and a card off centre.
    Node* Popup(Node* parent, const std::string& name) {
        Node* popup = Rect(parent, name, {0, 0}, {1080, 1920})->node();
        popup->AddComponent<UiScreen>();
        popup->AddComponent<Image>()->color = glm::vec4(0, 0, 0, 0.5f);
        Panel(popup, "Card", {100, -200}, {600, 400});
        return popup;
    }
    std::size_t PartsThatDraw() {
        UiMesh mesh;
        ghosts.Begin();
        ghosts.DrawUpTo(1 << 30, world.time().realTime(), mesh);
        return mesh.batches().size();
    }
};

TEST(ExitGhost, AHiddenPopupLeavesOneGhostAndCanNoLongerBeHit) {
    GhostWorld w;
    Node* popup = w.Popup(w.canvas, "Popup");
    w.Step(2);
    UiTree tree;
    tree.Collect(w.world);
    ASSERT_NE(tree.RaycastTop({640, 1160}), nullptr);
    popup->SetActive(false);
    EXPECT_EQ(w.ghosts.count(), 1u);
    tree.Collect(w.world);
    EXPECT_EQ(tree.RaycastTop({640, 1160}), nullptr);   // gone at once: the ghost is only a picture
    EXPECT_GT(w.PartsThatDraw(), 0u);

    // Halfway, the card has shrunk towards its own centre (740, 1160 on a y-up canvas) and the whole is fainter.
    w.Step(5);
    UiMesh mesh;
    w.ghosts.Begin();
    w.ghosts.DrawUpTo(1 << 30, w.world.time().realTime(), mesh);
    const UiGhosts::Pose pose = UiGhosts::At(5.0 / 60.0);
    EXPECT_LT(pose.scale, 1.0f);
    EXPECT_LT(pose.alpha, 0.7f);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 4; i < mesh.vertices().size(); ++i) {   // the first quad is the dim
        lo = glm::min(lo, mesh.vertices()[i].position);
        hi = glm::max(hi, mesh.vertices()[i].position);
    }
    EXPECT_NEAR(hi.x - lo.x, 600.0f * pose.scale, 4.0f);   // a quad reaches past its shape by its soft edge
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 640.0f, 0.5f);
    EXPECT_NEAR(mesh.vertices()[2].position.x - mesh.vertices()[0].position.x, 1080.0f, 4.0f);   // the dim stays
    EXPECT_LT(int(mesh.vertices()[0].color.a), 128 * 0.7f);

    w.Step(int(UiGhosts::kSeconds * 60.0) + 1);
    w.ghosts.Expire(w.world.time().realTime());
    EXPECT_TRUE(w.ghosts.empty());
}

// A ghost for each screen that was drawn and hidden, one for a screen hidden with a popup inside it (the
// whole, popup included), none for one shown and hidden in a single frame or destroyed with its scene.
TEST(ExitGhost, OnlyDrawnScreensHiddenByThemselvesOrTheirCanvasLeaveGhosts) {
    struct Case {
        const char* what;
        void (*act)(GhostWorld&, Node* outer, Node* inner);
        std::size_t ghosts;
    };
    const Case cases[] = {
        {"inner popup hidden", [](GhostWorld&, Node*, Node* inner) { inner->SetActive(false); }, 1},
        {"outer screen hidden with the popup shown", [](GhostWorld&, Node* outer, Node*) { outer->SetActive(false); }, 1},
        {"the canvas hidden", [](GhostWorld& w, Node*, Node*) { w.canvas->SetActive(false); }, 1},
        {"shown and hidden in one frame",
         [](GhostWorld& w, Node*, Node* inner) {
             inner->SetActive(false);
             w.Step();
             w.ghosts.Expire(1e9);
             inner->SetActive(true);
             inner->SetActive(false);
         },
         0},
        {"destroyed", [](GhostWorld& w, Node* outer, Node*) { w.world.DestroyImmediate(outer); }, 0},
    };
    for (const Case& c : cases) {
        GhostWorld w;
        Node* outer = w.Rect(w.canvas, "Screen", {0, 0}, {1080, 1920})->node();
        outer->AddComponent<UiScreen>();
        w.Panel(outer, "Tile", {0, 400}, {300, 300});
        Node* inner = w.Popup(outer, "Popup");
        w.Step(2);
        c.act(w, outer, inner);
        EXPECT_EQ(w.ghosts.count(), c.ghosts) << c.what;
    }
}

}  // namespace
