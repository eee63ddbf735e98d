// The picture arithmetic of the picture tools: keying out the background, finding and cropping the model,
// shrinking without dark fringes, laying one picture over another, and text that fits its tile.
#include <gtest/gtest.h>

#include "ToolsTestSupport.h"
#include "engine/ui/Font.h"
#include "game/tools/RgbaImage.h"
#include "game/tools/TextPainter.h"

using game::RgbaImage;

namespace {

TEST(RgbaImage, TheKeyedBackgroundGoesAndTheModelIsFramed) {
    const glm::u8vec4 key{255, 0, 255, 255}, red{200, 20, 40, 255};
    RgbaImage frame(40, 30, key);
    frame.Fill({10, 5, 8, 12}, red);
    frame.KeyOut(glm::u8vec3(key));
    EXPECT_EQ(frame.At(0, 0).a, 0);
    EXPECT_EQ(frame.At(12, 8), red);
    ASSERT_TRUE(frame.OpaqueBounds());
    EXPECT_EQ(*frame.OpaqueBounds(), glm::ivec4(10, 5, 8, 12));
    // A crop reaching past the edge is transparent there.
    RgbaImage crop = frame.Crop({8, 3, 36, 20});
    EXPECT_EQ(crop.width(), 36);
    EXPECT_EQ(crop.At(2, 2), red);
    EXPECT_EQ(crop.At(35, 19).a, 0);
    RgbaImage none(3, 3);
    EXPECT_FALSE(none.OpaqueBounds());
}

TEST(RgbaImage, ShrinkingAveragesByCoverageSoEdgesKeepTheirColour) {
    // A 4 x 2 picture: red and blue on the left, half red and half transparent on the right.
    RgbaImage image(4, 2);
    image.Fill({0, 0, 1, 2}, {255, 0, 0, 255});
    image.Fill({1, 0, 1, 2}, {0, 0, 255, 255});
    image.Fill({2, 0, 1, 2}, {255, 0, 0, 255});
    RgbaImage small = image.Resized(2, 1);
    EXPECT_EQ(small.At(0, 0), glm::u8vec4(128, 0, 128, 255));
    // The transparent half lends no black: the edge pixel stays red, half covered.
    EXPECT_EQ(small.At(1, 0), glm::u8vec4(255, 0, 0, 128));
}

TEST(RgbaImage, LayingOverAndQuantizingKeepAlphaRight) {
    RgbaImage base(2, 1, {0, 0, 255, 255});
    RgbaImage top(1, 1, {255, 0, 0, 128});
    base.Over(top, 1, 0);
    base.Over(top, 5, 5);  // off the picture: nothing
    EXPECT_EQ(base.At(0, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(base.At(1, 0), glm::u8vec4(128, 0, 127, 255));
    RgbaImage q(1, 1, {13, 130, 254, 77});
    q.Quantize(4);
    EXPECT_EQ(q.At(0, 0), glm::u8vec4(12, 132, 255, 77));
}

TEST(RgbaImage, APictureSurvivesAPngRoundTrip) {
    const auto file = tools_test::ScratchDir("rgba") / "round.png";
    RgbaImage image(5, 3, {10, 20, 30, 40});
    image.Set(4, 2, {250, 240, 230, 255});
    std::string error;
    ASSERT_TRUE(image.Save(file, error)) << error;
    auto back = RgbaImage::Load(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->At(4, 2), glm::u8vec4(250, 240, 230, 255));
    EXPECT_EQ(back->At(0, 0), glm::u8vec4(10, 20, 30, 40));
    EXPECT_FALSE(RgbaImage::Load(file.parent_path() / "absent.png", error));
    EXPECT_FALSE(RgbaImage().Save(file, error));
}

TEST(TextPainter, ACaptionIsCentredAndShrunkToItsTile) {
    std::string error;
    auto text = game::TextPainter::Open(engine::Font::SystemPath(engine::FontFace::Bold), error);
    if (!text) GTEST_SKIP() << error;
    EXPECT_GT(text->Width("brick_emoji_stuck_out", 24), text->Width("Flag_UK", 24));
    RgbaImage image(300, 60);
    text->Centred(image, "brick_emoji_stuck_out", 150, 40, 24, {60, 52, 70, 255}, 200);
    auto ink = image.OpaqueBounds();
    ASSERT_TRUE(ink);
    EXPECT_LE(ink->z, 202);
    EXPECT_NEAR(ink->x + ink->z / 2.0, 150, 3);
    EXPECT_LE(ink->y + ink->w, 48);  // only descenders reach below the baseline
    EXPECT_FALSE(game::TextPainter::Open("/nonexistent.ttf", error));
}

}  // namespace
