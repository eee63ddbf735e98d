// The centre marker stands at the first part's centre, then halfway between it and the latest part's; the
// masked objects' materials move to the later render queue without touching the renderers they shared it with.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/FindCenteroidPoint.h"
#include "game/gameplay/MaskObject.h"

using game::FindCenteroidPoint;

namespace {

// Builds parts out of child nodes and checks where the marker puts itself, then checks how masked
// renderers get their own material. The world comes first in the fixture because the scene, marker
// and model are all initialised from it. SetPostionPart0 has to run before SetPostionPartN, since
// the first part's centre is the fixed lower end of each later midpoint.
struct CentreMarkerTest : ::testing::Test {
    engine::World world;
    engine::Scene& scene = world.scenes().persistentScene();
    FindCenteroidPoint* marker = scene.CreateRoot("Centre")->AddComponent<FindCenteroidPoint>();
    engine::Node* model = scene.CreateRoot("Model");

    // The positions are local to the part, so a transform on the model moves and scales the
    // marbles with it.
    engine::Node* Part(const std::string& name, std::initializer_list<glm::vec3> marbles) {
        engine::Node* part = model->CreateChild(name);
        for (const glm::vec3& p : marbles) part->CreateChild("Marble")->SetLocalPosition(p);
        return part;
    }
};

TEST_F(CentreMarkerTest, CentreIsTheMeanOfTheMarblesInWorldSpace) {
    model->SetLocalPosition({10.0f, 0.0f, 0.0f});
    model->SetLocalScale(glm::vec3(2.0f));
    engine::Node* part = Part("Part_1", {{0, 0, 0}, {2, 0, 0}, {1, 3, 0}});
    part->CreateChild("Marble")->SetLocalPosition({1, 1, 4});
    // Each axis sums to 4 over four marbles, which gives the local mean of 1.
    const glm::vec3 centre = marker->GetCenterPart(part);
    EXPECT_FLOAT_EQ(centre.x, 12.0f);  // local mean (1, 1, 1), scaled by 2, moved by 10
    EXPECT_FLOAT_EQ(centre.y, 2.0f);
    EXPECT_FLOAT_EQ(centre.z, 2.0f);
    EXPECT_EQ(marker->_pointParent.get(), part);
}

TEST_F(CentreMarkerTest, MarkerGoesToTheFirstPartThenHalfwayToTheLatest) {
    engine::Node* first = Part("Part_1", {{-1, 0, 0}, {1, 0, 0}});
    engine::Node* second = Part("Part_2", {{0, 2, 0}});
    engine::Node* third = Part("Part_3", {{0, 6, 2}, {0, 6, -2}});
    marker->SetPostionPart0(first);
    EXPECT_EQ(marker->node()->position(), glm::vec3(0.0f));
    marker->SetPostionPartN(second);
    EXPECT_EQ(marker->node()->position(), glm::vec3(0.0f, 1.0f, 0.0f));
    // The marbles at z 2 and -2 cancel out, so the centre is (0, 6, 0). Halfway is taken from the
    // first part, giving height 3, and not from the marker's last place at height 1.
    marker->SetPostionPartN(third);
    EXPECT_EQ(marker->vecTop, glm::vec3(0.0f, 6.0f, 0.0f));
    EXPECT_EQ(marker->vecBelow, glm::vec3(0.0f));
    EXPECT_EQ(marker->node()->position(), glm::vec3(0.0f, 3.0f, 0.0f));
}

TEST_F(CentreMarkerTest, AnEmptyPartIsReportedAndNeverGivesNaN) {
    // Clears earlier lines so that the error count below covers this test alone.
    engine::Log::Clear();
    engine::Node* empty = model->CreateChild("Part_9");
    empty->SetLocalPosition({0, 4, 0});
    marker->SetPostionPart0(Part("Part_1", {{0, 0, 0}}));
    // With no marbles there is no mean to divide out; the part's own position at height 4 is used,
    // so the marker lands at 2.
    marker->SetPostionPartN(empty);
    const glm::vec3 p = marker->node()->position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_EQ(p, glm::vec3(0.0f, 2.0f, 0.0f));
    // A null part leaves the marker where it stood; together with the empty part it accounts for
    // the two errors.
    marker->SetPostionPartN(nullptr);
    EXPECT_EQ(marker->node()->position(), glm::vec3(0.0f, 2.0f, 0.0f));
    int errors = 0;
    for (const engine::LogLine& line : engine::Log::Recent()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 2);
}

TEST(MaskObjectTest, MaskedMaterialsTakeQueue3002AtTheFirstFrame) {
    engine::World world;
    engine::Scene& scene = world.scenes().persistentScene();
    auto shared = std::make_shared<engine::Material>("Palette", glm::vec4(1.0f));
    engine::Node* masked = scene.CreateRoot("Masked");
    auto* maskedRenderer = masked->AddComponent<engine::MeshRenderer>();
    maskedRenderer->sharedMaterial = shared;
    auto* otherRenderer = scene.CreateRoot("Other")->AddComponent<engine::MeshRenderer>();
    otherRenderer->sharedMaterial = shared;
    auto* mask = scene.CreateRoot("Mask")->AddComponent<game::MaskObject>();
    // The second object has no renderer and must be passed over without harm.
    mask->ObjMasked = {masked, scene.CreateRoot("NoRenderer")};
    // Filling the list changes nothing yet; the queue moves on the first frame.
    EXPECT_EQ(maskedRenderer->sharedMaterial->renderQueue(), engine::Material::kOpaqueQueue);
    world.Step();
    EXPECT_EQ(maskedRenderer->sharedMaterial->renderQueue(), game::MaskObject::kMaskedRenderQueue);
    EXPECT_EQ(maskedRenderer->sharedMaterial->name(), "Palette");
    // Both renderers began with one material, so this holds only if the masked one received a
    // copy, which keeps the name.
    EXPECT_EQ(otherRenderer->sharedMaterial->renderQueue(), engine::Material::kOpaqueQueue);
}

}  // namespace
