// Laid out on the 1080x1920 reference canvas: a top bar, the two models in the upper half, and a white sheet
// of widgets below. The touch surface is the canvas' first child, so every widget above it is hit first.
#include "app/gallery/GalleryScene.h"

#include <string>

#include "app/gallery/GalleryController.h"
#include "app/gallery/GalleryModels.h"
#include "app/gallery/GalleryStyle.h"
#include "app/gallery/GalleryUi.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedCarousel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/VerticalLayout.h"

namespace app {
namespace {

using namespace engine;
using namespace app::gallery;

// Assembles the gallery as one tree of nodes: camera, models and effects first, then the canvas
// with its touch surface, screen, sheet and popup. BuildGalleryScene makes the GalleryController
// before the widgets, since their callbacks capture it by reference and some builders store
// widgets in it. It must therefore live as long as those callbacks can fire. The order of the
// calls matters twice: siblings added later lie on top, and the colour picker looks up the dial
// that the progress row has made.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};

// Adds the settings button, the title and the coin card to the safe area, so they stay clear of
// screen cut-outs.
void BuildTopBar(Node* safe, GalleryController& controller) {
    Button* settings = ChunkyButton(safe, "ButtonSettings", "", icons::kSettings, kCard, kCardShade, kTopLeft,
                                    {40, -36}, {124, 124});
    settings->node()->GetComponent<Image>()->color = Rgb(236, 190, 204);
    // The path must match the child names that ChunkyButton gives its parts, because the result is
    // used directly.
    settings->node()->Find("Face/Icon")->GetComponent<Label>()->color = kAccent;
    settings->onClick.Subscribe([&controller] { controller.ShowPopup(true); });

    Label* title = Text(safe, "Title", "Mosaic 3D", 92, glm::vec4(1), kTop, {0, -40}, {620, 120});
    title->outlineColor = kAccent;
    title->outlineWidth = 7;
    title->shadowColor = Rgb(214, 72, 101, 0.55f);
    title->shadowOffset = {0, -9};

    // The amount is fixed text, placed from the card's right side so that it grows towards the
    // icon.
    Image* coins = Card(safe, "Coins", {1, 1}, {-40, -48}, {250, 100}, kCard, 50);
    IconText(coins->node(), "CoinIcon", icons::kCoin, 64, kSun, {0, 0.5f}, {14, 0});
    Text(coins->node(), "Amount", "1,250", 46, kText, {1, 0.5f}, {-26, 0}, {150, 80}, TextAlign::MiddleRight);
}

void BuildProgressRow(Node* sheet) {
    Text(sheet, "ProgressTitle", "Part 3 of 4", 40, kText, kTopLeft, {60, -34}, {420, 56}, TextAlign::MiddleLeft);
    Image* bar = ProgressBar(sheet, "Progress", kTopLeft, {60, -100}, {660, 60}, kGo);
    // The fill and the "62%" label are set separately, as are the dial's 0.75 and its "3/4", so a
    // change to one needs the other changed too.
    bar->SetFillAmount(0.62f);
    // The returned image is the fill, so the label goes on its parent and is centred on the whole
    // bar rather than on the filled part.
    Text(bar->node()->parent(), "Percent", "62%", 36, kText, kCentre, {0, 2}, {200, 60});

    // A radial dial: a grey ring with the coloured share swept over it.
    RectTransform* dial = Box(sheet, "Dial", {1, 1}, {-80, -22}, {150, 150});
    Image* track = dial->node()->AddComponent<Image>();
    track->color = kTrack;
    // A radius of 75 is half of the 150 side, which makes the square a circle, and the border of
    // 22 leaves a ring.
    track->cornerRadius = 75;
    track->border = 22;
    RectTransform* sweepRt = Box(dial->node(), "Sweep", kCentre, {0, 0}, {150, 150});
    Image* sweep = sweepRt->node()->AddComponent<Image>();
    // Same size, radius and border as the track, so the coloured ring covers the grey one exactly.
    sweep->color = kAccent;
    sweep->cornerRadius = 75;
    sweep->border = 22;
    sweep->type = ImageType::Filled;
    sweep->fillMethod = FillMethod::Radial360;
    sweep->fillOrigin = static_cast<int>(FillOrigin::RadialTop);
    // Three quarters of the circle, 270 degrees starting at the top.
    sweep->SetFillAmount(0.75f);
    Text(dial->node(), "DialText", "3/4", 40, kText, kCentre, {0, 0}, {120, 70});
}

void BuildButtonRow(Node* sheet, GalleryController& controller) {
    Button* play = ChunkyButton(sheet, "ButtonPlay", "Play", icons::kPlay, kGo, kGoDark, kTopLeft, {60, -196},
                                {400, 130});
    play->onClick.Subscribe([&controller] { controller.OnPlay(); });
    // Kept in the controller because OnPlay replaces this text with the number of plays.
    controller.counter = Text(sheet, "PlayCount", "Tap play!", 32, kSoftText, kTopLeft, {60, -334}, {400, 46});
    ChunkyButton(sheet, "ButtonHint", "", icons::kHint, kSun, kSunDark, kTopLeft, {496, -196}, {130, 130});
    Button* off = ChunkyButton(sheet, "ButtonLocked", "", icons::kLock, kSky, kSkyDark, kTopLeft, {658, -196},
                               {130, 130});
    off->interactable = false;
    Text(sheet, "MusicLabel", "Music", 34, kText, {1, 1}, {-60, -190}, {150, 50});
    Switch(sheet, "ToggleMusic", {1, 1}, {-60, -246}, true);
}

void BuildSliderRow(Node* sheet, GalleryController& controller) {
    IconText(sheet, "FovIcon", icons::kSearch, 58, kSoftText, kTopLeft, {56, -408});
    Slider* fov = SliderBar(sheet, "SliderFov", kTopLeft, {150, -400}, 620, kAccent);
    // The same limits as the clamp in GalleryController::Update. If they differ, a pinch could
    // reach a field of view that the slider cannot show.
    fov->SetRange(10, 60);
    // Set quietly and before the callback is added, so building the scene does not write to the
    // camera.
    fov->SetValueWithoutNotify(60);
    // Runs when the user moves the slider. A pinch updates the slider without notifying, so the
    // two do not call each other in a loop.
    fov->onValueChanged.Subscribe([&controller](float v) {
        if (controller.camera) controller.camera->fieldOfView = v;
    });
    controller.fovSlider = fov;
    Text(sheet, "FovLabel", "Zoom", 34, kText, {1, 1}, {-60, -420}, {150, 50});
}

// Adds the colour picker on the left and the scrolling swatches on the right. It must run after
// BuildProgressRow, which creates the node that the picker paints.
void BuildPickerAndList(Node* sheet) {
    RectTransform* pickerRt = Box(sheet, "ColorPicker", kTopLeft, {60, -520}, {480, 280});
    auto* picker = pickerRt->node()->AddComponent<ColorPicker>();
    picker->barWidth = 70;
    picker->gap = 24;
    // The picked colour paints the dial's sweep.
    if (Node* sweep = sheet->Find("Dial/Sweep")) {
        // The callback keeps this raw pointer, so the dial's sweep must not be destroyed while the
        // picker can still report a colour.
        Image* image = sweep->GetComponent<Image>();
        picker->onColorChanged.Subscribe([image](glm::vec4 c) { image->color = c; });
    }
    // The sweep was built in the same colour, so picker and dial agree from the start.
    picker->SetColor(kAccent);

    // A scrolling list of palette swatches.
    Image* view = Card(sheet, "ScrollColors", {1, 1}, {-60, -520}, {400, 280}, Rgb(252, 244, 247), 36, false);
    // Clips the rows to the card; without it the ones scrolled out of view would be drawn over the
    // sheet.
    view->node()->AddComponent<RectMask>();
    auto* scroll = view->node()->AddComponent<ScrollView>();
    RectTransform* content = Box(view->node(), "Content", {0.5f, 1}, {0, 0}, {400, 100});
    // The anchors span the parent's top edge, so with a size delta of 0 the content is as wide as
    // the view.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->sizeDelta = {0, 100};
    auto* list = content->node()->AddComponent<VerticalLayout>();
    list->spacing = 14;
    list->padding = {20, 20, 20, 20};
    // Replaces the provisional height of 100 by what the rows need: eight rows of 84, seven gaps
    // of 14 and 40 of padding make 810. The view is 280 high, so the list has room to scroll.
    content->node()->AddComponent<ContentSizeFitter>();
    scroll->content = content;
    const glm::vec4 colors[] = {kAccent, kSun, kGo, kSky, kPlum, Rgb(255, 150, 90), Rgb(120, 210, 220), Rgb(250, 130, 190)};
    const char* names[] = {"Coral", "Sunny", "Mint", "Sky", "Plum", "Peach", "Lagoon", "Candy"};
    // The 8 must equal the length of both arrays above, which are read in step.
    for (int i = 0; i < 8; ++i) {
        Image* row = Box(content->node(), std::string("Row") + names[i], kTop, {0, 0}, {360, 84})->node()->AddComponent<Image>();
        row->color = kCard;
        row->cornerRadius = 24;
        // Rows take no pointer hits, so a drag that starts on one goes to the scroll view behind
        // it.
        row->raycastTarget = false;
        Image* dot = Box(row->node(), "Dot", {0, 0.5f}, {16, 0}, {56, 56})->node()->AddComponent<Image>();
        dot->color = colors[i];
        dot->cornerRadius = 28;
        Text(row->node(), "Name", names[i], 36, kText, {0, 0.5f}, {92, 0}, {180, 60}, TextAlign::MiddleLeft);
        Text(row->node(), "Count", std::to_string(12 * (i + 1)), 32, kSoftText, {1, 0.5f}, {-20, 0}, {100, 60},
             TextAlign::MiddleRight);
    }
}

// Three pages of three tiles in a strip that shows one page at a time, with a dot for each page
// below it.
void BuildCarousel(Node* sheet) {
    RectTransform* viewRt = Box(sheet, "Carousel", kTop, {0, -830}, {960, 180});
    Image* hit = viewRt->node()->AddComponent<Image>();
    // Invisible, but it gives the strip a surface to be hit. The tiles are no raycast targets, so
    // swipes land here.
    hit->color = glm::vec4(0);
    viewRt->node()->AddComponent<RectMask>();
    auto* carousel = viewRt->node()->AddComponent<PagedCarousel>();
    RectTransform* pages = Box(viewRt->node(), "Pages", {0, 0.5f}, {0, 0}, {960, 180});
    carousel->content = pages;
    const uint32_t pageIcons[3][3] = {{icons::kHeart, icons::kStar, icons::kGift},
                                      {icons::kTrophy, icons::kCrown, icons::kPalette},
                                      {icons::kBrush, icons::kWater, icons::kCube}};
    const glm::vec4 tileColors[3] = {kAccent, kSky, kPlum};
    for (int p = 0; p < 3; ++p) {
        RectTransform* page = Box(pages->node(), "Page" + std::to_string(p + 1), kCentre, {0, 0}, {960, 180});
        auto* grid = page->node()->AddComponent<GridLayout>();
        // Three cells of 290 and two gaps of 30 take 930 of the page's 960, which leaves 15 on
        // each side when centred.
        grid->cellSize = {290, 170};
        grid->spacing = {30, 0};
        grid->childAlignment = TextAlign::MiddleCenter;
        grid->constraint = GridLayout::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        for (int t = 0; t < 3; ++t) {
            Image* tile = Box(page->node(), "Tile", kCentre, {0, 0}, {290, 170})->node()->AddComponent<Image>();
            // The tiles of a page get lighter from left to right, mixed with white by 0, 0.18 and
            // 0.36.
            tile->color = glm::mix(tileColors[p], glm::vec4(1), 0.18f * float(t));
            tile->cornerRadius = 40;
            tile->raycastTarget = false;
            IconText(tile->node(), "Icon", pageIcons[p][t], 100, glm::vec4(1), kCentre, {0, 4});
        }
    }
    // Page dots under the strip; the current one is wide and coloured.
    RectTransform* dotsRt = Box(sheet, "PageDots", kTop, {0, -1030}, {200, 30});
    Image* dots[3];
    for (int i = 0; i < 3; ++i) {
        // Places the dots at -50, 0 and 50 around the centre of their box.
        dots[i] = Box(dotsRt->node(), "Dot", kCentre, {float(i - 1) * 50.0f, 0}, {24, 24})->node()->AddComponent<Image>();
        dots[i]->cornerRadius = 12;
        dots[i]->raycastTarget = false;
    }
    // The array of pointers is captured by copy, since the carousel keeps this function after the
    // local array is gone.
    const auto show = [dots](int page) {
        for (int i = 0; i < 3; ++i) {
            dots[i]->color = i == page ? kAccent : Rgb(236, 206, 216);
            dots[i]->rectTransform()->sizeDelta = i == page ? glm::vec2(44, 24) : glm::vec2(24, 24);
        }
    };
    // Called once by hand, because the subscription reports later page changes and the dots need
    // their first look now.
    show(0);
    carousel->onPageChanged.Subscribe(show);
}

// The popup is a child of the canvas, not of the safe area, so its dim layer covers the full
// screen, including the edges the safe area leaves out.
Node* BuildPopup(Node* canvas, GalleryController& controller) {
    RectTransform* popupRt = canvas->CreateChild("PopupGallerySettings")->AddComponent<RectTransform>();
    popupRt->Stretch();
    Node* popup = popupRt->node();
    popup->AddComponent<UiScreen>();
    Image* dim = popup->AddComponent<Image>();   // blocks the screen under it
    dim->color = Rgb(70, 30, 60, 0.45f);
    Image* card = Card(popup, "Card", kCentre, {0, 40}, {840, 820}, kCard, 56);
    Text(card->node(), "Heading", "Settings", 68, kAccent, kTop, {0, -50}, {600, 100});
    const struct {
        const char* name;
        uint32_t icon;
        bool on;
    } rows[] = {{"Music", icons::kMusic, true}, {"Sound", icons::kVolume, true}, {"Vibration", icons::kVibrate, false}};
    float y = -176;
    for (const auto& row : rows) {
        // The rows start at -176 and go down by 138 each, to -314 and -452. They are 120 high, so
        // 18 remains between them.
        Image* line = Box(card->node(), std::string("Row") + row.name, kTop, {0, y}, {720, 120})->node()->AddComponent<Image>();
        line->color = Rgb(252, 242, 246);
        line->cornerRadius = 30;
        line->raycastTarget = false;
        IconText(line->node(), "Icon", row.icon, 64, kAccent, {0, 0.5f}, {28, 0});
        Text(line->node(), "Name", row.name, 44, kText, {0, 0.5f}, {120, 0}, {360, 80}, TextAlign::MiddleLeft);
        // The switch shows the row's starting state and has no callback here, so flipping it
        // changes nothing outside the popup.
        Switch(line->node(), std::string("Toggle") + row.name, {1, 0.5f}, {-24, 0}, row.on);
        y -= 138;
    }
    Button* close = ChunkyButton(card->node(), "ButtonClose", "Close", icons::kCheck, kAccent, kAccentDark,
                                 {0.5f, 0}, {0, 48}, {420, 130});
    // Closing goes through the controller instead of hiding the node directly, so that the
    // transition is played first.
    close->onClick.Subscribe([&controller] { controller.ShowPopup(false); });

    popup->AddComponent<CanvasGroup>();
    auto* animator = popup->AddComponent<Animator>();
    // The parameter name must be the one ShowPopup sets. The 0.18 s must also stay below the 0.2 s
    // after which ShowPopup deactivates the node, or the end of the transition is cut off.
    animator->BindBool("isShow", {std::nullopt, std::nullopt, 0.0f}, {std::nullopt, std::nullopt, 1.0f}, 0.18f);
    // Deactivated after everything is built, so the scene starts with the popup hidden until
    // ShowPopup activates it.
    popup->SetActive(false);
    return popup;
}

}  // namespace

// Builds the complete scene in one go and connects the controller to the camera, both models, the
// confetti and the sound source.
void BuildGalleryScene(Scene& scene) {
    Node* cameraNode = scene.CreateRoot("Main Camera");
    cameraNode->SetTag("MainCamera");
    // The models stand around z 0, so a smaller z is nearer to the camera. The confetti at -3
    // therefore plays in front of them.
    cameraNode->SetLocalPosition({0, 0, -15});
    auto* camera = cameraNode->AddComponent<Camera>();

    Node* world = scene.CreateRoot("Models");
    Node* balls = BuildBallModel(world);
    balls->SetLocalPosition({-2.1f, 4.2f, 0});
    Node* bricks = BuildBrickModel(world);
    bricks->SetLocalPosition({2.2f, 2.9f, 0});
    bricks->SetLocalEulerAngles({-24, 38, 0});
    auto* confetti = world->CreateChild("Confetti");
    confetti->SetLocalPosition({0, 2.5f, -3});
    auto* confettiFx = confetti->AddComponent<ParticleEffect>();
    confettiFx->preset = ParticleEffect::Preset::Confetti;
    confettiFx->useRealTime = true;
    auto* sparkle = world->CreateChild("Sparkle");
    // The same x and y as the ball model. Its shell has a radius of 1.75, so 1.9 towards the
    // camera puts the effect just outside the surface.
    sparkle->SetLocalPosition({-2.1f, 4.2f, -1.9f});
    sparkle->AddComponent<ParticleEffect>();

    Node* canvas = scene.CreateRoot("Canvas");
    canvas->AddComponent<Canvas>();
    // The touch surface: transparent, full screen, first child, so it only gets what no widget takes.
    RectTransform* surfaceRt = canvas->CreateChild("TouchSurface")->AddComponent<RectTransform>();
    surfaceRt->Stretch();
    surfaceRt->node()->AddComponent<Image>()->color = glm::vec4(0);
    // The controller handles the drags itself, so it has to sit on the node whose image takes the
    // hits.
    auto* controller = surfaceRt->node()->AddComponent<GalleryController>();
    controller->camera = camera;
    controller->models[0] = balls;
    controller->models[1] = bricks;
    controller->confetti = confettiFx;
    controller->effects = canvas->AddComponent<AudioSource>();

    RectTransform* safeRt = canvas->CreateChild("ScreenGallery")->AddComponent<RectTransform>();
    safeRt->Stretch();
    safeRt->node()->AddComponent<SafeArea>();
    Node* safe = safeRt->node();
    // Marks the node as a screen, which is how the dump's visible section finds it.
    safe->AddComponent<UiScreen>();
    BuildTopBar(safe, *controller);

    Image* sheet = Card(safe, "Sheet", {0.5f, 0}, {0, -40}, {1040, 1120}, kCard, 64);
    sheet->raycastTarget = true;   // the sheet takes taps between its widgets, so they do not turn the models
    Node* sheetNode = sheet->node();
    // With the pivot on the lower edge, the offset of -40 applies to that edge, so the sheet
    // reaches 40 units past the bottom of the safe area.
    sheet->rectTransform()->pivot = {0.5f, 0};
    BuildProgressRow(sheetNode);
    BuildButtonRow(sheetNode, *controller);
    BuildSliderRow(sheetNode, *controller);
    BuildPickerAndList(sheetNode);
    BuildCarousel(sheetNode);
    // Built last and added to the canvas after the gallery screen, so it is drawn over all of it
    // and takes presses first.
    controller->popup = BuildPopup(canvas, *controller);
}

// Hands over the builder under its index and name; no node is made until the builder is called.
void RegisterGalleryScene(SceneManager& scenes) { scenes.Register(kGallerySceneIndex, "gallery", BuildGalleryScene); }

}  // namespace app
