// The panel is 852 units tall, the distance it slides; the star row rises into the title's place when the
// feedback panel grows under it.
#include "game/engagement/RatePopupBuilder.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/engagement/RateManager.h"
#include "game/gameplay/GamePlayController.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenStyle.h"

namespace game {
namespace {

using namespace engine;
using namespace kit;

// Builds the rating popup's nodes and hands RateManager the references it animates. Build makes
// the component first, because the helpers fill its fields and tie their buttons to it, then lays
// out backdrop, card, stars, feedback and submit. The click handlers hold a Ref to the component
// and do nothing once it is gone. Apart from the star clicks, the controls wired here all end in
// HidePopup. The finished popup is left switched off until RateManager shows it.
constexpr float kStarSize = 150.0f;
constexpr float kStarGap = 22.0f;

// Stars are centred on the middle one with a step of 150 + 22 = 172 units, so indices 0 to 4 sit
// at -344, -172, 0, 172 and 344. The same index goes to OnStarClick, where 4 means five stars.
RectTransform* BuildStar(Node* row, int index, RateManager& rate) {
    const float x = (index - 2) * (kStarSize + kStarGap);
    RectTransform* star = Box(row, "RateStar" + std::to_string(index + 1), kCentre, {x, 0}, {kStarSize, kStarSize});
    Fill(star->node(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), 0, true);
    Icon(star->node(), "StarOff", icons::kStar, 130, style::kTrack, kCentre, {0, 0});
    // The lit star lies exactly over the unlit one, so switching this node alone changes the look.
    Label* lit = Icon(star->node(), "StarOn", icons::kStar, 130, style::kSun, kCentre, {0, 0});
    lit->outlineColor = style::kSunDark;
    lit->outlineWidth = 4.0f;
    lit->node()->SetActive(false);
    // The position in starsOn must equal the star's index, because OnStarClick compares the two;
    // the stars therefore have to be built in ascending order.
    rate.starsOn.emplace_back(lit->node());
    auto* button = star->node()->AddComponent<Button>();
    Ref<RateManager> self(&rate);
    button->onClick.Subscribe([self, index] {
        if (RateManager* r = self.get()) r->OnStarClick(index);
    });
    return star;
}

// Two full-size faces share one box. Only the green one carries a button, so submitting does
// nothing until a star click swaps the faces. By then OnStarClick has saved the rating, and
// submitting just closes the popup.
void BuildSubmit(Node* panel, RateManager& rate) {
    RectTransform* submit = Box(panel, "RateSubmit", kBottom, {0, 70}, {520, 140});
    Node* gray = Fill(Stretch(submit->node(), "SubmitGray")->node(), style::kTrack, 70)->node();
    Text(gray, "Label", "Submit", 54, style::kSoftText, kCentre, {0, 0}, {480, 110});
    Node* green = Fill(Stretch(submit->node(), "SubmitGreen")->node(), style::kGo, 70, true)->node();
    Text(green, "Label", "Submit", 54, glm::vec4(1.0f), kCentre, {0, 0}, {480, 110});
    green->SetActive(false);
    Ref<RateManager> self(&rate);
    green->AddComponent<Button>()->onClick.Subscribe([self] {
        if (RateManager* r = self.get()) r->HidePopup();
    });
    rate.objSubmitGray = Ref<Node>(gray);
    rate.objSubmitGreen = Ref<Node>(green);
}

void BuildFeedback(Node* panel, RateManager& rate) {
    RectTransform* feedback = Box(panel, "FeedbackPanel", kTop, {0, -330}, {940, 300});
    Fill(feedback->node(), style::kTrack, 40);
    Text(feedback->node(), "FeedbackText", "Thanks! Tell us what would make it better.", 44, style::kText, kTop,
         {0, -30}, {860, 120});
    Ref<RateManager> self(&rate);
    // Send and Later share this handler, so both close the popup in the same way.
    const auto close = [self] {
        if (RateManager* r = self.get()) r->HidePopup();
    };
    ChunkyButton(feedback->node(), "RateFeedbackSend", "Send", icons::kHeart, style::kAccent, style::kAccentDark,
                 kBottom, {200, 30}, {380, kMinTouch})
        ->onClick.Subscribe(close);
    ChunkyButton(feedback->node(), "RateFeedbackClose", "Later", icons::kClose, style::kSky, style::kSkyDark, kBottom,
                 {-200, 30}, {380, kMinTouch})
        ->onClick.Subscribe(close);
    // Hidden by scale and not by switching the node off, because ShowFeedback grows it from 0 to 1
    // without activating it.
    feedback->node()->SetLocalScale(glm::vec3(0.0f));
    rate.feedbackObj = Ref<Node>(feedback->node());
}

}  // namespace

// The component sits on the root and only the child surface is switched, so its routines keep
// running while the popup is closed. The card takes its height from panelHeight, which is also the
// slide distance, so a change to that field's default keeps the two in step.
RateManager* RatePopupBuilder::Build(Scene& scene, GamePlayController* controller) {
    Node* root = scene.CreateRoot("RateManager");
    auto* rate = root->AddComponent<RateManager>();
    rate->gamePlayController = Ref<GamePlayController>(controller);

    Node* surface = root->CreateChild("PopupRate");
    surface->AddComponent<Canvas>()->sortOrder = kSortOrder;
    surface->AddComponent<UiScreen>();
    auto* group = surface->AddComponent<CanvasGroup>();
    RectTransform* backdrop = Stretch(surface, "RateBackdrop");
    Fill(backdrop->node(), style::kDim, 0, true);
    auto* backdropButton = backdrop->node()->AddComponent<Button>();
    // A press scale of 1 keeps the full-screen backdrop from changing size under a tap.
    backdropButton->pressScale = 1.0f;

    // No drop shadow: it would stay behind while the panel slides.
    Node* card = Card(surface, "Container", kBottom, {0, 0}, {1080, rate->panelHeight}, style::kCard, 64, false)->node();
    Node* title = Box(card, "TitleGroup", kTop, {0, -40}, {960, 220})->node();
    Title(title, "Title", "Enjoying Mosaic 3D?", 78, style::kAccent, kTop, {0, -20}, {960, 120});
    Text(title, "Subtitle", "Tap a star to rate the game", 42, style::kSoftText, kTop, {0, -140}, {900, 70},
         TextAlign::MiddleCenter, false);
    rate->titleObject = Ref<Node>(title);
    // The two marks share the row's parent and anchor, which lets RateManager use their anchored
    // positions for the row directly. This one must match the row's own starting height of -330.
    // The climb to -150 is 180 units, more than the row's height of 150, so the row clears the
    // place it leaves.
    RectTransform* rest = Box(card, "StartTransform", kTop, {0, -330}, {10, 10});
    RectTransform* top = Box(card, "TopPoint", kTop, {0, -150}, {10, 10});
    // The width is 5 * 150 + 4 * 22 = 838 units, exactly the five stars with their gaps.
    RectTransform* row = Box(card, "StarRow", kTop, {0, -330}, {5 * kStarSize + 4 * kStarGap, kStarSize});
    for (int i = 0; i < 5; ++i) BuildStar(row->node(), i, *rate);
    BuildFeedback(card, *rate);
    row->node()->SetAsLastSibling();   // the stars stay above the feedback panel they rise over
    BuildSubmit(card, *rate);

    rate->starRow = Ref<RectTransform>(row);
    rate->startTransform = Ref<RectTransform>(rest);
    rate->topPoint = Ref<RectTransform>(top);
    rate->container = Ref<RectTransform>(RectTransform::Of(card));
    rate->canvas = Ref<Node>(surface);
    rate->canvasGroup = Ref<CanvasGroup>(group);
    rate->btnBackdrop = Ref<Button>(backdropButton);
    // Switched off last, so the prompt starts closed and isShown is false until ShowPopup.
    surface->SetActive(false);
    return rate;
}

}  // namespace game
