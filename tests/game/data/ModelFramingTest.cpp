// Framing: every shipped model opens at 80-90 % of the view's width, or as wide as its height lets it fit, and
// its authored scale is the one the rule gives (the content generator and the importer share this rule).
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/Resources.h"
#include "game/data/ModelFraming.h"
#include "game/data/ModelTemplate.h"

using game::ModelFraming;

namespace {

glm::vec3 CellsOf(const game::ModelTemplate& model) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& part : model.parts)
        for (const auto& m : part.marbles) {
            lo = glm::min(lo, part.resetVector3 + m.position);
            hi = glm::max(hi, part.resetVector3 + m.position);
        }
    return glm::round(hi - lo) + glm::vec3(1.0f);
}

TEST(ModelFraming, EveryModelOpensFramedByItsWidthOrItsHeight) {
    engine::Resources resources(data_test::ContentDir());
    int byWidth = 0;
    for (int v = 0; v < int(game::TypeModel::None); ++v) {
        const auto type = game::TypeModel(v);
        auto model = game::ModelTemplate::Load(resources, type, 256);
        ASSERT_TRUE(model) << game::NameOf(type);
        const glm::vec3 cells = CellsOf(*model);
        EXPECT_FLOAT_EQ(model->scale.x, ModelFraming::DisplayScale(cells)) << game::NameOf(type);
        const glm::vec2 seen = ModelFraming::Projected(cells) * model->scale.x;
        const float share = seen.x / ModelFraming::ViewWidth();
        EXPECT_LE(share, 0.9f) << game::NameOf(type);
        EXPECT_LE(seen.y, ModelFraming::kViewHeight + 0.01f) << game::NameOf(type);
        if (share >= 0.8f)
            ++byWidth;
        else  // too tall to be that wide: as large as the height allows, one scale step short at most
            EXPECT_GT(seen.y * (1.0f + ModelFraming::kScaleStep / model->scale.x), ModelFraming::kViewHeight)
                << game::NameOf(type) << " spans " << share;
    }
    EXPECT_GT(byWidth, 40);
}

TEST(ModelFraming, TheRuleStepsDownAndStaysInItsRange) {
    struct Case {
        glm::vec3 cells;
        float scale;
    };
    // A flag (wide and thin), a small cube (capped), a tall column (held by its height), a huge slab (floor).
    for (const Case& c : {Case{{25, 13, 1}, 1.05f}, Case{{4, 4, 4}, 2.0f}, Case{{6, 36, 6}, 0.85f},
                          Case{{200, 10, 200}, 0.5f}}) {
        EXPECT_FLOAT_EQ(ModelFraming::DisplayScale(c.cells), c.scale) << c.cells.x << "x" << c.cells.y;
    }
    const glm::vec3 rig = ModelFraming::RigOffset(2.0f);
    EXPECT_NEAR(glm::length(rig - glm::vec3(0, 2, 0)), ModelFraming::kDistance, 1e-4f);
    EXPECT_GT(rig.y, 2.0f);  // above the followed point, looking down
}

}  // namespace
