// The order matters: the overlays refer to the in-game screen's settings panel, and the menus' tips panel is
// themed from the material screen.
#include "game/screens/ScreensBuilder.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedCarousel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/screens/PopupUITuT.h"
#include "game/screens/UiMotion.h"
#include "game/screens/PopupWellCome.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenStyle.h"

namespace game {

using namespace engine;
using namespace kit;

// Builds node trees from the kit helpers and wires the components on them through Ref fields. The
// in-game part runs three part builders in turn on one scene. The tips builder hangs a popup under
// whatever parent it is given and hands back its component. The welcome builder stands apart: it
// creates a root and canvas of its own and passes the scene index on to its popup component.
void ScreensBuilder::BuildGameScreens(Scene& scene) {
    BuildPlay(scene);
    BuildMenus(scene);
    BuildOverlays(scene);
}

// The returned component sits on the popup frame, not on the card, and the frame starts inactive,
// so the caller has to show it.
PopupUITuT* ScreensBuilder::BuildTips(Node* parent, const char* name) {
    Node* popup = PopupFrame(parent, name);
    Image* card = Card(popup, "Card", kCentre, {0, 0}, {900, 1180}, style::kCard, 64);
    Title(card->node(), "Heading", "How to play", 80, style::kAccent, kTop, {0, -50}, {760, 120});
    RectTransform* view = Box(card->node(), "Carousel", kTop, {0, -200}, {820, 700});
    // Alpha 0 draws nothing, but the last argument makes the whole view a raycast target, so
    // touches beside a page's drawing still land on it.
    Fill(view->node(), glm::vec4(0), 0, true);
    view->node()->AddComponent<RectMask>();
    auto* carousel = view->node()->AddComponent<PagedCarousel>();
    // Anchor and pivot are both the left middle, so offset 0 puts the strip's left edge on the
    // view's left edge.
    RectTransform* pages = Box(view->node(), "Pages", {0, 0.5f}, {0, 0}, {820, 700});
    carousel->content = pages;
    auto* tips = popup->AddComponent<PopupUITuT>();
    tips->content = Ref<Node>(pages->node());
    tips->aaa = Ref<PagedCarousel>(carousel);
    tips->ImageBGs.emplace_back(card);
    tips->imageUIBgBall = {"Sprites/Tips/BgBall", style::Rgb(234, 244, 255)};
    tips->imageUIBgBrick = {"Sprites/Tips/BgBrick", style::Rgb(255, 240, 232)};
    const struct {
        uint32_t icon;
        glm::vec4 color;
        const char* text;
    } pageList[] = {{icons::kBrush, style::kAccent, "Hold your finger on the screen: balls fly into the model, one colour at a time."},
                    {icons::kFill, style::kGo, "Tap a colour bucket to choose which colour fills next."},
                    {icons::kReplay, style::kSky, "Drag to turn the model, pinch to zoom, and replay any model from scratch."}};
    // Counts pages as they are built: names run Page1 to Page3, and the final 3 sets how many dots
    // follow.
    int n = 0;
    for (const auto& p : pageList) {
        RectTransform* page = Box(pages->node(), "Page" + std::to_string(++n), kCentre, {0, 0}, {820, 700});
        Image* bg = Fill(page->node(), style::Rgb(252, 242, 246), 48);
        auto* item = page->node()->AddComponent<ItemTuT>();
        item->ImageBg = Ref<Image>(bg);
        // Radius 150 is half of 300, which turns the square into a circle.
        Image* disc = Fill(Box(page->node(), "Disc", kTop, {0, -60}, {300, 300})->node(), p.color, 150);
        Icon(disc->node(), "Icon", p.icon, 170, glm::vec4(1), kCentre, {0, 0});
        Text(page->node(), "Text", p.text, 44, style::kText, kBottom, {0, 70}, {700, 260});
    }
    RectTransform* dotsRt = Box(card->node(), "PageDots", kTop, {0, -930}, {200, 30});
    std::vector<Image*> dots;
    for (int i = 0; i < n; ++i) {
        // Offsets come out as -50, 0 and 50, centred for exactly three pages; a different page
        // count needs a different shift than i - 1.
        dots.push_back(Fill(Box(dotsRt->node(), "Dot" + std::to_string(i), kCentre, {float(i - 1) * 50.0f, 0}, {24, 24})->node(),
                            style::kCardShade, 12));
    }
    // The dots are captured by copy because the carousel keeps this callback after the function
    // returns; the images must live as long as it can fire. Pages count from 0. The current dot
    // widens to 44, which still leaves 16 units to its neighbour (50 - 22 - 12).
    const auto show = [dots](int page) {
        for (std::size_t i = 0; i < dots.size(); ++i) {
            dots[i]->color = int(i) == page ? style::kAccent : style::Rgb(236, 206, 216);
            dots[i]->rectTransform()->sizeDelta = int(i) == page ? glm::vec2(44, 24) : glm::vec2(24, 24);
        }
    };
    // Marks the first page now, since the subscription below only acts on a later page change.
    show(0);
    carousel->onPageChanged.Subscribe(show);
    Button* close = ChunkyButton(card->node(), "BtnCloseTips", "Got it!", icons::kCheck, style::kGo, style::kGoDark,
                                 kBottom, {0, 50}, {440, 140});
    tips->btnClose = Ref<Button>(close);
    EscapePresses(tips->node(), close);
    PopsIn(card->node());
    FitsOnScreen(card->node());
    return tips;
}

void ScreensBuilder::BuildWelcome(Scene& scene, int gameSceneIndex) {
    Node* root = scene.CreateRoot("Welcome");
    root->AddComponent<Canvas>()->sortOrder = 30;
    Node* screen = Stretch(root, "PopupWellCome")->node();
    screen->AddComponent<UiScreen>();
    Fill(screen, style::kBackdrop, 0, true);
    // Hung from the top edge and raised 300, the 1500-unit circle shows only its lower 1200 units
    // on screen.
    Fill(Box(screen, "Glow", kTop, {0, 300}, {1500, 1500})->node(), style::kBackdropTop, 750)->softness = 200;
    // A handful of marbles around the title.
    const glm::vec4 colours[] = {style::kAccent, style::kSky, style::kGo, style::kSun, style::kPlum};
    for (int i = 0; i < 5; ++i) {
        // Centres run from -320 to 320 in steps of 160, leaving 30 units between marbles 130 wide;
        // odd ones sit 60 higher.
        const float x = -320.0f + 160.0f * float(i);
        Image* ball = Fill(Box(screen, "Marble" + std::to_string(i), kCentre, {x, 420 + (i % 2) * 60.0f}, {130, 130})->node(),
                           colours[i], 65);
        // A child of the marble, so it moves along with the bobbing.
        Fill(Box(ball->node(), "Shine", {0.3f, 0.7f}, {0, 0}, {40, 40})->node(), glm::vec4(1, 1, 1, 0.55f), 20);
        auto* bob = ball->node()->AddComponent<UiMotion>();  // they bounce in a wave while the game loads
        bob->kind = UiMotion::Kind::Bob;
        bob->amount = 36.0f;
        bob->period = 1.1f;
        // Phases run from 0 to 0.64, so neighbours are never at the same point of the bounce.
        bob->phase = 0.16f * float(i);
    }
    Title(screen, "Title", "Mosaic 3D", 150, style::kAccent, kCentre, {0, 180}, {900, 200});
    Text(screen, "Subtitle", "Colour it ball by ball", 54, style::kText, kCentre, {0, 40}, {900, 80});
    Image* bar = Fill(Box(screen, "LoadingBar", kBottom, {0, 360}, {760, 64})->node(), style::kCard, 32);
    Image* fill = Fill(Stretch(bar->node(), "Fill")->node(), style::kGo, 26);
    // The 8-unit margin on each side leaves the white bar visible as a rim.
    fill->rectTransform()->Stretch({8, 8}, {8, 8});
    // With a horizontal fill, progress can be shown by the fill amount alone, without resizing the
    // image.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    Text(screen, "Loading", "Loading...", 44, style::kSoftText, kBottom, {0, 270}, {600, 70});
    auto* welcome = screen->AddComponent<PopupWellCome>();
    // Set after the component is added, so neither field is available to it while it is being
    // attached.
    welcome->_imgFillLoading = Ref<Image>(fill);
    welcome->gameSceneIndex = gameSceneIndex;
}

}  // namespace game
