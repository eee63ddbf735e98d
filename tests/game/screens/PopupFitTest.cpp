// Layouts on every window: a popup's card keeps its authored place on the portrait sizes and on a wide, short
// one shrinks into the space over the medium rectangle instead of running off the top with its buttons under
// the ad; the finished view's buttons and the zoom slider keep clear of what they lay over there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/screens/PopupFit.h"

namespace {

using gameplay_test::GameplayWorld;

// Two portrait windows and a wide, short one.
const glm::ivec2 kWindows[] = {{540, 960}, {1080, 1920}, {1280, 800}};

std::string Named(glm::ivec2 pixels) { return std::to_string(pixels.x) + "x" + std::to_string(pixels.y); }

// A game on a window of `pixels`, Flag_USA open.
std::unique_ptr<GameplayWorld> OpenedOn(glm::ivec2 pixels) {
    auto g = std::make_unique<GameplayWorld>();
    g->platform().SetScreenSize(pixels);
    g->Open(game::TypeModel::Flag_USA);
    g->Step(2);
    return g;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST(PopupFitTest, CardsStayWholeAndClearOfTheBottomRectangleOnEveryWindow) {
    struct Screen {
        glm::ivec2 pixels;
        bool portrait;
    };
    struct Popup {
        const char* path;
        bool overBottomRectangle;
    };
    for (const Screen& screen : {Screen{{540, 960}, true}, Screen{{1080, 1920}, true}, Screen{{1280, 800}, false}}) {
        for (const Popup& popup : {Popup{"PopupUIGamePlay/PopupProcessController", true},
                                   Popup{"PopupUIGamePlay/PopupChageColorBg", true},
                                   Popup{"PopupUIGamePlay/PopupRVGold", false}}) {
            SCOPED_TRACE(std::to_string(screen.pixels.x) + "x" + std::to_string(screen.pixels.y) + " " + popup.path);
            GameplayWorld g;
            g.platform().SetScreenSize(screen.pixels);
            g.Open(game::TypeModel::Flag_USA);
            g.Step(2);
            auto* popupRt = g.Find<engine::RectTransform>(popup.path);
            ASSERT_NE(popupRt, nullptr);
            engine::Node* node = popupRt->node();
            node->SetActive(true);
            g.Seconds(0.5);  // the pop-in has landed
            engine::Node* card = node->Find("Card");
            ASSERT_NE(card, nullptr);
            const auto* canvas = engine::RectTransform::Of(card)->rootCanvas();
            const glm::vec2 size = canvas->canvasSize();
            const engine::Rect r = engine::RectTransform::Of(card)->canvasRect();
            const float rectangle = popup.overBottomRectangle ? 250.0f / canvas->scaleFactor() : 0.0f;
            EXPECT_GE(r.min.y, rectangle) << "the card's bottom goes under the rectangle";
            EXPECT_LE(r.min.y + r.size.y, size.y + 0.5f) << "the card runs off the top";
            EXPECT_GE(r.min.x, -0.5f);
            EXPECT_LE(r.min.x + r.size.x, size.x + 0.5f);
            const float scale = card->GetComponent<game::PopupFit>()->placement().scale;
            if (screen.portrait)
                EXPECT_EQ(scale, 1.0f);
            else
                EXPECT_LT(scale, 1.0f);
            node->SetActive(false);
        }
    }
}

// The finished view's buttons sit between its ribbon and the bottom rectangle on every window (on a short one
// they lay over the ribbon).
TEST(PopupFitTest, TheFinishedViewsButtonsKeepClearOfItsRibbonAndTheRectangle) {
    for (glm::ivec2 pixels : kWindows) {
        SCOPED_TRACE(Named(pixels));
        auto world = OpenedOn(pixels);
        GameplayWorld& g = *world;
        auto* view = g.Find<engine::RectTransform>("PopupUIGamePlay/GroupUIWinWhenOpenModel");
        ASSERT_NE(view, nullptr);
        view->node()->SetActive(true);
        g.Seconds(0.3);
        const engine::Rect ribbon = engine::RectTransform::Of(view->node()->Find("Ribbon"))->canvasRect();
        const float rectangle = 250.0f / view->rootCanvas()->scaleFactor();
        for (const char* name : {"BtnHomeWin", "BtnReplayWin"}) {
            SCOPED_TRACE(name);
            const engine::Rect button = engine::RectTransform::Of(view->node()->Find(name))->canvasRect();
            EXPECT_LE(button.max().y, ribbon.min.y);
            EXPECT_GE(button.min.y, rectangle);
        }
    }
}

// The field-of-view slider never lies over the right-hand column's buttons.
TEST(PopupFitTest, TheZoomSliderKeepsClearOfTheButtonColumn) {
    for (glm::ivec2 pixels : kWindows) {
        SCOPED_TRACE(Named(pixels));
        auto world = OpenedOn(pixels);
        GameplayWorld& g = *world;
        auto* slider = g.Find<engine::RectTransform>("PopupUIGamePlay/GroupUIPlay/ScaleWithSlider");
        ASSERT_NE(slider, nullptr);
        const engine::Rect track = slider->canvasRect();
        EXPECT_GE(track.height(), 300.0f);
        for (const char* button : {"BtnTips", "BtnScale", "BtnColorBg"}) {
            auto* rt = g.Find<engine::RectTransform>(std::string("PopupUIGamePlay/GroupUIPlay/") + button);
            ASSERT_NE(rt, nullptr) << button;
            EXPECT_FALSE(Overlap(track, rt->canvasRect())) << button;
        }
    }
}

// The material screen's title and two cards stay whole, apart and in order on every window.
TEST(PopupFitTest, TheMaterialScreensColumnFitsEveryWindow) {
    for (glm::ivec2 pixels : kWindows) {
        SCOPED_TRACE(Named(pixels));
        GameplayWorld g;
        g.platform().SetScreenSize(pixels);
        g.Step(2);
        auto* screen = g.Find<engine::RectTransform>("Menus/PopupChooseMateralModel");
        ASSERT_NE(screen, nullptr);
        const glm::vec2 size = screen->rootCanvas()->canvasSize();
        std::vector<engine::Rect> rects;
        for (const char* name : {"Title", "BtnMagnetBall", "BtnMagnetBrick"})
            rects.push_back(engine::RectTransform::Of(screen->node()->Find(name))->canvasRect());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].min.y, -0.5f) << i;
            EXPECT_LE(rects[i].max().y, size.y + 0.5f) << i;
            if (i > 0) {
                EXPECT_LE(rects[i].max().y, rects[i - 1].min.y + 0.5f) << i;  // under the one above
            }
        }
    }
}

}  // namespace
