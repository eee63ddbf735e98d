// The shipped content against its sources: every committed template is what preparing its authored source
// gives (MOSAIC_UPDATE_TEMPLATES=1 rewrites them), and the synthesized background loop decodes, lasts its
// half minute and joins its end to its start without a click.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>

#include "ToolsTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "game/data/TemplatePreparer.h"
#include "game/data/TypeModel.h"

using tools_test::ReadText;
using tools_test::SourceDir;

namespace {

TEST(ContentSources, EveryCommittedTemplateIsItsPreparedSource) {
    const bool update = std::getenv("MOSAIC_UPDATE_TEMPLATES") != nullptr;
    const auto scratch = tools_test::ScratchDir("sources");
    for (int v = 0; v < int(game::TypeModel::None); ++v) {
        const std::string name(game::NameOf(game::TypeModel(v)));
        SCOPED_TRACE(name);
        const auto source = SourceDir() / "tools" / "models" / (name + ".json");
        const bool brick = game::MaterialOf(game::TypeModel(v)) == game::ModelMaterial::Brick;
        const auto prepared =
            SourceDir() / "content" / (brick ? "PrefabModelBrick" : "PrefabModelBall") / (name + ".json");
        const auto out = update ? prepared : scratch / (name + ".json");
        ASSERT_EQ(game::RunPrepareTemplate(source.string(), out.string()), 0);
        if (!update) {
            EXPECT_EQ(ReadText(out), ReadText(prepared))
                << prepared << " is stale: run with MOSAIC_UPDATE_TEMPLATES=1";
        }
    }
}

TEST(ContentSources, TheBackgroundLoopHasNoSeam) {
    auto clip = engine::AudioClip::FromFile((SourceDir() / "content" / "Sounds" / "BGMagnet.wav").string(),
                                            "BGMagnet");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 32.0, 0.1);
    const auto& s = clip->samples();
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    ASSERT_GT(peak, 8000) << "the loop is all but silent";
    // Round the loop, the last frames lead into the first as smoothly as any two neighbours inside it.
    int steepest = 0;
    for (std::size_t i = 2; i < s.size(); i += 2) steepest = std::max(steepest, std::abs(s[i] - s[i - 2]));
    EXPECT_LE(std::abs(int(s.front()) - int(s[s.size() - 2])), steepest);
    EXPECT_LT(std::abs(int(s.front()) - int(s[s.size() - 2])), peak / 20);
}

}  // namespace
