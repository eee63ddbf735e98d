// The field-of-view slider never lies over the right-hand column's buttons, on a portrait window or a wide and
// short one.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameplayTestWorld.h"

namespace {

using gameplay_test::GameplayWorld;

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 10 and 10 to 20 fail on 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST(SliderColumnFitTest, TheSliderKeepsClearOfTheButtonsOnEveryWindow) {
    for (glm::ivec2 pixels : {glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1280, 800)}) {
        SCOPED_TRACE(std::to_string(pixels.x) + "x" + std::to_string(pixels.y));
        // Each size gets its own world, and the size is set before the model opens so that the
        // layout read below is made for that window.
        GameplayWorld g;
        g.platform().SetScreenSize(pixels);
        g.Open(game::TypeModel::Flag_USA);
        g.Step(2);
        auto* slider = g.Find<engine::RectTransform>("PopupUIGamePlay/GroupUIPlay/ScaleWithSlider");
        ASSERT_NE(slider, nullptr);
        const engine::Rect track = slider->canvasRect();
        // Stops the slider from keeping clear simply by collapsing: it has to stay at least 300
        // canvas units tall.
        EXPECT_GE(track.height(), 300.0f);
        for (const char* button : {"BtnTips", "BtnScale", "BtnColorBg"}) {
            auto* rt = g.Find<engine::RectTransform>(std::string("PopupUIGamePlay/GroupUIPlay/") + button);
            ASSERT_NE(rt, nullptr) << button;
            EXPECT_FALSE(Overlap(track, rt->canvasRect())) << button;
        }
    }
}

}  // namespace
