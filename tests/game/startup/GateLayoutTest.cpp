// The age gate's card, the frame of its medium rectangle and the rectangle itself fit together on every
// window: the frame holds the rectangle where the gate places it, the card stays whole between the status bar
// and the frame. The frame used to be sized for one window, with the ad sitting low in it on a larger one,
// and on a wide and short window the card lay over the ad.
#include <gtest/gtest.h>

#include "StartupTestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using startup_test::Installation;
using startup_test::StartupWorld;

engine::Rect RectOf(engine::Node* node) { return engine::RectTransform::Of(node)->canvasRect(); }

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.min.x + inner.size.x <= outer.min.x + outer.size.x + 0.5f &&
           inner.min.y + inner.size.y <= outer.min.y + outer.size.y + 0.5f;
}

TEST(GateLayoutTest, CardFrameAndRectangleFitTogetherOnEveryWindow) {
    for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1280, 800)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Installation install;
        StartupWorld w(install);
        w.platform().SetScreenSize(screen);
        w.ads()->IsMrecLoaded = true;
        ASSERT_GT(w.StepUntil([&] { return w.gateOpen(); }, 20), 0);
        w.Step(2);
        game::UIPopupAgeSelect* gate = w.gate();
        engine::Node* frame = w.menu()->_goShowMREC.get();
        ASSERT_TRUE(frame && frame->activeInHierarchy());
        const auto* canvas = engine::RectTransform::Of(frame)->rootCanvas();
        const float scale = canvas->scaleFactor();
        const glm::vec2 size = canvas->canvasSize();
        // Where the gate asks for the rectangle: the free pixels times its fractions, from the top-left corner.
        const glm::vec2 ad = w.ads()->GetMRecScreenSize();
        const glm::vec2 topLeft = (glm::vec2(screen) - ad) * glm::vec2(gate->_percentX, gate->_percentY);
        const engine::Rect rectangle{{topLeft.x / scale, size.y - (topLeft.y + ad.y) / scale}, ad / scale};
        const engine::Rect frameRect = RectOf(frame);
        const engine::Rect card = RectOf(gate->node()->Find("Card"));
        EXPECT_TRUE(Inside(rectangle, frameRect)) << "the rectangle is not inside its frame";
        EXPECT_TRUE(Inside(frameRect, engine::Rect{{0, 0}, size})) << "the frame runs off the screen";
        EXPECT_TRUE(Inside(card, engine::Rect{{0, 0}, size})) << "the card runs off the screen";
        EXPECT_GE(card.min.y, frameRect.min.y + frameRect.size.y) << "the card lies over the rectangle's frame";
    }
}

}  // namespace
