// The CPU half of the renderer: batching by shape and render queue with transparent queues last, the
// "_Surface" and "_Matte" switches, hidden renderers, the camera's view and field of view, particles, and the frame digest
// that lets an unchanged frame go undrawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderList.h"
#include "engine/render/Trail.h"

using namespace engine;

namespace {

struct RenderListTest : ::testing::Test {
    World world;
    Scene* scene = nullptr;
    MeshRef sphere = std::make_shared<Mesh>("Sphere", MeshShape::Sphere);
    MeshRef brick = std::make_shared<Mesh>("Brick", MeshShape::Brick);

    void SetUp() override {
        world.scenes().Register(0, "R", [](Scene&) {});
        world.scenes().LoadScene(0);
        scene = world.scenes().GetSceneByBuildIndex(0);
    }
    MeshRenderer* Add(const MeshRef& mesh, const MaterialRef& material, glm::vec3 position, float scale = 1.0f) {
        Node* n = scene->CreateRoot("Item");
        n->SetLocalPosition(position);
        n->SetLocalScale(glm::vec3(scale));
        auto* r = n->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->sharedMaterial = material;
        return r;
    }
};

TEST_F(RenderListTest, BatchesByShapeAndQueueWithTransparentLast) {
    auto opaque = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    auto glass = std::make_shared<Material>("Glass", glm::vec4(1, 1, 1, 0.5f));
    glass->SetRenderQueue(3004);
    auto ghost = std::make_shared<Material>("Ghost", glm::vec4(0, 0, 1, 0.4f));
    ghost->SetRenderQueue(3002);
    auto surface = std::make_shared<Material>("Surface", glm::vec4(0, 1, 0, 0.3f));
    surface->SetFloat("_Surface", 1.0f);   // transparent by surface type at the opaque queue
    Add(sphere, glass, {0, 0, 0});
    Add(sphere, opaque, {1, 0, 0}, 0.5f);
    Add(brick, opaque, {2, 0, 0});
    Add(sphere, ghost, {3, 0, 0});
    Add(sphere, surface, {4, 0, 0});
    Add(sphere, opaque, {5, 0, 0})->visible = false;
    RenderList list;
    list.Gather(world, 0.5f);
    ASSERT_EQ(list.batches().size(), 5u);
    EXPECT_FALSE(list.batches()[0].transparent);
    EXPECT_FALSE(list.batches()[1].transparent);
    EXPECT_TRUE(list.batches()[2].transparent);
    EXPECT_EQ(list.batches()[2].queue, 2000);   // "_Surface" 1 at the default queue
    EXPECT_EQ(list.batches()[3].queue, 3002);
    EXPECT_EQ(list.batches()[4].queue, 3004);
    EXPECT_EQ(list.instanceCount(), 5u);   // the hidden renderer is left out
    for (const InstanceBatch& b : list.batches())
        if (b.shape == MeshShape::Sphere && !b.transparent) {
            ASSERT_EQ(b.balls.size(), 1u);
            EXPECT_FLOAT_EQ(b.balls[0].centreRadius.w, 0.25f);   // a unit sphere is one across
        }
}

// The uncoloured look is matte: it never shares a batch with a glossy look of the same queue, and turning a
// material matte is a new picture.
TEST_F(RenderListTest, MatteMaterialsDrawInTheirOwnBatch) {
    auto glossy = std::make_shared<Material>("Glossy", glm::vec4(0.4f, 0.4f, 0.5f, 0.8f));
    auto matte = std::make_shared<Material>("Matte", glm::vec4(0.4f, 0.4f, 0.5f, 0.8f));
    for (const MaterialRef& m : {glossy, matte}) {
        m->SetRenderQueue(3000);
        m->SetFloat("_Surface", 1.0f);
    }
    matte->SetFloat("_Matte", 1.0f);
    Add(sphere, glossy, {0, 0, 0});
    Add(sphere, matte, {1, 0, 0});
    Add(brick, matte, {2, 0, 0});
    RenderList list;
    list.Gather(world, 0.5f);
    ASSERT_EQ(list.batches().size(), 3u);
    int matteBatches = 0;
    for (const InstanceBatch& b : list.batches()) matteBatches += b.matte ? 1 : 0;
    EXPECT_EQ(matteBatches, 2);
    const uint64_t before = list.Digest();
    glossy->SetFloat("_Matte", 1.0f);
    list.Gather(world, 0.5f);
    EXPECT_NE(list.Digest(), before);
}

TEST_F(RenderListTest, CameraViewAndDigest) {
    Node* cameraNode = scene->CreateRoot("Main Camera");
    cameraNode->SetLocalPosition({0, 0, -10});
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->fieldOfView = 40;
    auto red = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    MeshRenderer* ball = Add(sphere, red, {0, 0, 0});
    RenderList list;
    list.Gather(world, 0.5f);
    ASSERT_TRUE(list.view().hasCamera);
    EXPECT_EQ(list.view().background, Camera::kDefaultBackground);
    // Looking along +Z: the ball ten units ahead projects to the centre of the view, in front of the camera.
    const glm::vec4 clip = list.view().projection * list.view().view * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
    const uint64_t still = list.Digest();
    list.Gather(world, 0.5f);
    EXPECT_EQ(list.Digest(), still);
    camera->fieldOfView = 30;
    list.Gather(world, 0.5f);
    EXPECT_NE(list.Digest(), still);
    const uint64_t zoomed = list.Digest();
    red->SetColor({0, 1, 0, 1});
    list.Gather(world, 0.5f);
    EXPECT_NE(list.Digest(), zoomed);
    const uint64_t recoloured = list.Digest();
    ball->node()->SetLocalPosition({0, 0.01f, 0});
    list.Gather(world, 0.5f);
    EXPECT_NE(list.Digest(), recoloured);
}

TEST_F(RenderListTest, ParticlesBurstFadeAndEnd) {
    Node* n = scene->CreateRoot("Fx");
    auto* fx = n->AddComponent<ParticleEffect>();
    fx->Play();
    RenderList list;
    list.Gather(world, 1.0f);
    EXPECT_EQ(list.particles().size(), 14u);
    fx->preset = ParticleEffect::Preset::Confetti;
    fx->Play();
    list.Gather(world, 1.0f);
    EXPECT_EQ(list.particles().size(), 14u + 90u);
    for (int i = 0; i < 60; ++i) world.Step();   // a second: the sparkle is over, confetti still falls
    list.Gather(world, 1.0f);
    EXPECT_GT(list.particles().size(), 0u);
    EXPECT_LT(list.particles().size(), 90u + 1u);
    for (int i = 0; i < 150; ++i) world.Step();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->playCount(), 2);
}

TEST_F(RenderListTest, ConfettiIsThrownAlongItsAim) {
    // A cannon in a corner throws sideways and up; every piece must leave along the aim, faster with `speed`.
    auto fastestAlongAim = [&](glm::vec3 aim, float speed) {
        auto* fx = scene->CreateRoot("Cannon")->AddComponent<ParticleEffect>();
        fx->preset = ParticleEffect::Preset::Confetti;
        fx->aim = aim;
        fx->speed = speed;
        fx->Play();
        const glm::vec3 ahead = glm::length(aim) > 0.0f ? glm::normalize(aim) : glm::vec3(0.0f, 1.0f, 0.0f);
        float fastest = 0.0f;
        for (const auto& p : fx->particles()) {
            EXPECT_GT(glm::dot(p.velocity, ahead), 0.5f * glm::length(p.velocity));
            fastest = std::max(fastest, glm::dot(p.velocity, ahead));
        }
        return fastest;
    };
    const float sideways = fastestAlongAim({1.0f, 0.2f, 0.0f}, 1.0f);
    EXPECT_GT(fastestAlongAim({1.0f, 0.2f, 0.0f}, 2.0f), 1.5f * sideways);
    fastestAlongAim({0.0f, 0.0f, 0.0f}, 1.0f);   // no aim at all: thrown up, as by default
}

}  // namespace

namespace {

// The look fields change only what is drawn: a popped ball is drawn larger and a glowing one lighter, while
// the node keeps its scale; a trail adds faint smaller copies behind a moving ball and none behind one at rest.
TEST_F(RenderListTest, LookBeatsAndTrailsChangeOnlyTheDrawing) {
    auto red = std::make_shared<Material>("Red", glm::vec4(0.8f, 0.1f, 0.1f, 1));
    MeshRenderer* popped = Add(sphere, red, {0, 0, 0});
    popped->drawScale = 1.5f;
    popped->glow = 1.0f;
    Node* ball = Add(sphere, red, {5, 0, 0})->node();
    ball->AddComponent<Trail>();
    RenderList list;
    const auto balls = [&](bool transparent) {
        std::vector<BallInstance> out;
        for (const InstanceBatch& b : list.batches())
            if (b.transparent == transparent) out.insert(out.end(), b.balls.begin(), b.balls.end());
        return out;
    };
    for (int frame = 0; frame < 3; ++frame) world.Step();   // at rest: every place inside the ball
    list.Gather(world, 0.5f);
    ASSERT_EQ(balls(false).size(), 2u);
    EXPECT_TRUE(balls(true).empty());
    EXPECT_FLOAT_EQ(balls(false)[0].centreRadius.w, 0.75f);
    EXPECT_EQ(popped->node()->localScale(), glm::vec3(1.0f));
    EXPECT_GT(balls(false)[0].color.g, 0.5f);
    for (int frame = 0; frame < 3; ++frame) {
        ball->SetLocalPosition(ball->localPosition() + glm::vec3(0, 1, 0));
        world.Step();
    }
    list.Gather(world, 0.5f);
    const std::vector<BallInstance> trail = balls(true);
    ASSERT_FALSE(trail.empty());
    for (const BallInstance& ghost : trail) {
        EXPECT_LT(ghost.centreRadius.w, 0.5f);
        EXPECT_LT(ghost.color.a, 0.5f);
        EXPECT_LT(ghost.centreRadius.y, ball->localPosition().y);
    }
}

}  // namespace
