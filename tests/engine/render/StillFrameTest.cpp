// The renderer's still frames: after any change to what could be drawn, the next frame builds its lists
// again, shows the change and settles on what a full build shows; while nothing changes, frames build nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Label.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiTestWorld.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;

namespace {

// Checks the renderer's change detection by comparing digests of what it would draw, with no
// picture drawn. The fixture builds a small world of widgets, a camera, a ball and a particle
// effect, then prepares frames until one builds nothing. From that still state a test edits the
// world and calls PrepareIfChanged, whose result says whether the lists were built again. The
// digest then shows whether the picture changed, and a second renderer that builds from scratch
// gives the picture it must end on.
constexpr float kAspect = 1080.0f / 1920.0f;

// GoogleTest makes a new fixture for each test, so edits made in one test don't reach the next.
// The raw pointers refer to nodes and components made inside the world in ui, and the fixture
// never deletes them.
struct StillFrameTest : ::testing::Test {
    testing_support::UiTestWorld ui;
    Renderer renderer{nullptr};
    Image* panel = nullptr;
    Image* bar = nullptr;
    Label* label = nullptr;
    VerticalLayout* column = nullptr;
    CanvasGroup* group = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* ball = nullptr;
    // The fixture and the ball hold the same Material object, so a write through this pointer
    // changes the ball's look while the renderer component itself stays untouched.
    MaterialRef material = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    ParticleEffect* sparkle = nullptr;

    void SetUp() override {
        panel = ui.Panel(ui.canvas, "Panel", {0, 300}, {400, 200});
        bar = ui.Panel(ui.canvas, "Bar", {0, -300}, {600, 40});
        bar->type = ImageType::Filled;
        // The label hangs under the node with the SafeArea, so a change of the safe area has
        // something visible to move.
        Node* safe = ui.Rect(ui.canvas, "Safe", {0, 0}, {100, 100})->node();
        safe->AddComponent<SafeArea>();
        label = ui.Rect(safe, "Label", {0, 0}, {500, 100})->node()->AddComponent<Label>();
        label->text = "Still";
        RectTransform* list = ui.Rect(ui.canvas, "List", {0, -600}, {500, 300});
        column = list->node()->AddComponent<VerticalLayout>();
        group = list->node()->AddComponent<CanvasGroup>();
        for (int i = 0; i < 3; ++i) ui.Panel(list->node(), "Row", {0, 0}, {500, 60});

        Scene* scene = ui.world.scenes().GetSceneByBuildIndex(0);
        Node* eye = scene->CreateRoot("Main Camera");
        eye->SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        Node* marble = scene->CreateRoot("Ball");
        ball = marble->AddComponent<MeshRenderer>();
        ball->mesh = std::make_shared<Mesh>("Sphere", MeshShape::Sphere);
        ball->sharedMaterial = material;
        sparkle = scene->CreateRoot("Sparkle")->AddComponent<ParticleEffect>();
        // The building of the scene has to be absorbed here. Otherwise the first PrepareIfChanged
        // of a test would return true because of SetUp and not because of the test's own edit.
        ui.Step();
        Settle();
    }
    // Frames until one builds nothing; how many built.
    int Settle() {
        // The call that returns false ends the loop and isn't counted, so an already still
        // renderer gives 0. The limit of 10 stops a renderer that builds forever, and callers read
        // a result of 10 as never settling.
        int built = 0;
        while (built < 10 && renderer.PrepareIfChanged(ui.world, kAspect)) ++built;
        return built;
    }
    // Multiplying by an odd number loses nothing in 64-bit wraparound, so a change in just one of
    // the two digests always changes the sum.
    static uint64_t Digest(const Renderer& r) { return r.renderList().Digest() * 31 + r.uiMesh().Digest(); }
    // What a renderer that builds every frame would show now.
    uint64_t FullBuild() {
        // A new renderer has no earlier frame to reuse, and using it leaves the frame count of the
        // fixture's renderer alone.
        Renderer fresh(nullptr);
        fresh.Prepare(ui.world, kAspect);
        return Digest(fresh);
    }
};

TEST_F(StillFrameTest, EveryVisibleChangeIsBuiltOnTheNextFrameAndSettles) {
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    // The edits run in order on one world and add up, so the order matters: "node shown" needs
    // "node hidden" before it, "widget destroyed" needs "new widget", and "particles stopped"
    // needs "particles played". An edit that writes the value already present would fail, as
    // nothing would change. The material edits must come before the ball's material is swapped,
    // since afterwards the ball no longer uses that material.
    const Case cases[] = {
        {"image colour", [&] { panel->color = glm::vec4(0, 1, 0, 1); }},
        {"image sprite", [&] { panel->sprite = std::string("Sprites/Missing"); }},
        {"image corner radius", [&] { panel->cornerRadius = 24.0f; }},
        {"fill amount", [&] { bar->SetFillAmount(0.4f); }},
        {"fill origin", [&] { bar->fillOrigin = int(FillOrigin::Right); }},
        {"label text", [&] { label->SetText("Moving"); }},
        {"label colour", [&] { label->color = glm::vec4(0, 0, 1, 1); }},
        {"label size", [&] { label->fontSize = 30.0f; }},
        {"rect size", [&] { RectTransform::Of(panel->node())->sizeDelta = glm::vec2(300, 120); }},
        {"rect anchors", [&] { RectTransform::Of(panel->node())->anchorMin = glm::vec2(0.2f, 0.5f); }},
        {"anchored position", [&] { RectTransform::Of(panel->node())->SetAnchoredPosition({50, 250}); }},
        {"node moved, as by a tween", [&] { panel->node()->SetLocalPosition({80, 380, 0}); }},
        {"node scaled", [&] { panel->node()->SetLocalScale(glm::vec3(0.5f)); }},
        {"node hidden", [&] { panel->node()->SetActive(false); }},
        {"node shown", [&] { panel->node()->SetActive(true); }},
        {"graphic disabled", [&] { label->SetEnabled(false); }},
        {"graphic enabled", [&] { label->SetEnabled(true); }},
        {"drawing order", [&] { panel->node()->SetAsLastSibling(); }},
        {"new widget", [&] { ui.Panel(ui.canvas, "New", {200, 0}, {100, 100}); }},
        {"widget destroyed",
         [&] {
             // Finds the panel added by the case just before.
             ui.world.Destroy(ui.canvas->Find("New"));
             ui.Step();
         }},
        {"group alpha", [&] { group->alpha = 0.5f; }},
        {"layout spacing", [&] { column->spacing = 20.0f; }},
        {"layout padding", [&] { column->padding = Padding{10, 10, 30, 0}; }},
        {"safe area", [&] { ui.platform.SetSafeArea(glm::vec4(0, 100, 1080, 1700)); }},
        {"screen shape", [&] { ui.platform.SetScreenSize({1080, 1440}); }},
        {"camera field of view", [&] { camera->fieldOfView = 40.0f; }},
        {"camera background", [&] { camera->backgroundColor = glm::vec4(0, 0, 0, 1); }},
        {"camera moved", [&] { camera->node()->SetLocalPosition({0, 1, -10}); }},
        {"material colour", [&] { material->SetColor({0, 1, 0, 1}); }},
        {"material queue", [&] { material->SetRenderQueue(3002); }},
        {"ball moved", [&] { ball->node()->SetLocalPosition({1, 0, 0}); }},
        {"ball material swapped",
         [&] { ball->sharedMaterial = std::make_shared<Material>("Blue", glm::vec4(0, 0, 1, 1)); }},
        {"ball hidden", [&] { ball->visible = false; }},
        {"ball shown", [&] { ball->visible = true; }},
        {"particles played", [&] { sparkle->Play(); }},
        {"particles stopped", [&] { sparkle->Stop(); }},
    };
    for (const Case& edit : cases) {
        const uint64_t before = Digest(renderer);
        edit.edit();
        // A build alone could still repeat the old picture, so the digest must differ as well.
        // These are EXPECT checks, so one failing edit doesn't keep the later ones from running.
        EXPECT_TRUE(renderer.PrepareIfChanged(ui.world, kAspect)) << edit.name;
        EXPECT_NE(Digest(renderer), before) << edit.name;
        EXPECT_LT(Settle(), 10) << edit.name << " never settles";
        EXPECT_EQ(Digest(renderer), FullBuild()) << edit.name << " settled on a stale picture";
    }
}

TEST_F(StillFrameTest, StillFramesAndWritesOfTheSameValuesBuildNothing) {
    // Taken after SetUp has settled, so the count at the end covers both the idle frames and the
    // writes below.
    const uint64_t framesBuilt = renderer.stats().framesPrepared;
    for (int i = 0; i < 30; ++i) {
        ui.Step();
        ASSERT_FALSE(renderer.PrepareIfChanged(ui.world, kAspect)) << "idle frame " << i;
    }
    // Each write repeats the present value, whether a default or one given in SetUp, such as the
    // panel's 400 by 200. If SetUp changes, these must follow, or the write becomes a real edit.
    panel->color = glm::vec4(1.0f);
    panel->node()->SetLocalPosition(panel->node()->localPosition());
    RectTransform::Of(panel->node())->sizeDelta = glm::vec2(400, 200);
    bar->SetFillAmount(1.0f);
    label->SetText("Still");
    material->SetColor({1, 0, 0, 1});
    camera->fieldOfView = 60.0f;
    ball->visible = true;
    group->alpha = 1.0f;
    EXPECT_FALSE(renderer.PrepareIfChanged(ui.world, kAspect));
    EXPECT_EQ(renderer.stats().framesPrepared, framesBuilt);
}

TEST_F(StillFrameTest, LiveParticlesAreBuiltEveryFrameUntilTheyDie) {
    sparkle->Play();
    int built = 0, frames = 0;
    // isPlaying is read before the step, so the frame in which the effect ends is still counted.
    // The limit of 600 keeps an endless effect from hanging the test, and the check after the loop
    // reports it.
    while (sparkle->isPlaying() && frames < 600) {
        ui.Step();
        ++frames;
        built += renderer.PrepareIfChanged(ui.world, kAspect) ? 1 : 0;
    }
    ASSERT_FALSE(sparkle->isPlaying());
    EXPECT_EQ(built, frames);   // the frame the last one died in too: it must vanish from the picture
    EXPECT_EQ(renderer.renderList().particles().size(), 0u);
    EXPECT_FALSE(renderer.PrepareIfChanged(ui.world, kAspect));
}

TEST_F(StillFrameTest, ALayoutStillMovingThingsIsLaidOutAgain) {
    // A wrapped label sized by its fitter inside a column that sets its width: the first pass measures the
    // text at its old width, so only a second pass finds its height.
    column->childControlWidth = true;
    // Starts 100 wide in a list 500 wide, so a height measured for the first width no longer fits
    // once the column has set its own.
    Node* wrapped = ui.Rect(column->node(), "Wrapped", {0, 0}, {100, 40})->node();
    Label* text = wrapped->AddComponent<Label>();
    text->text = "A longer line that wraps at a narrow width";
    wrapped->AddComponent<ContentSizeFitter>();
    EXPECT_TRUE(renderer.PrepareIfChanged(ui.world, kAspect));
    // No edit lies between the two calls, so only the movement caused by the first layout pass can
    // make this one build.
    EXPECT_TRUE(renderer.PrepareIfChanged(ui.world, kAspect)) << "the first pass moved things: not settled";
    Settle();
    EXPECT_EQ(Digest(renderer), FullBuild());
    EXPECT_FALSE(renderer.PrepareIfChanged(ui.world, kAspect));
}

}  // namespace
