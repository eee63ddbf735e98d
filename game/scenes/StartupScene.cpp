// Everything the controller and the gate refer to is made here and handed over as references, so that the
// components never look their pieces up by name. The gate's buttons sit in one container that the gate hides
// and shows; their names are what scripts tap.
#include "game/scenes/StartupScene.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScreen.h"
#include "game/screens/MrecFrame.h"
#include "game/screens/PopupFit.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenStyle.h"
#include "game/startup/MenuController.h"
#include "game/startup/UIPopupAgeSelect.h"

namespace game {

using namespace engine;
using namespace kit;

namespace {

constexpr float kBarWidth = 820.0f;

Label* BuildTopBar(Node* screen) {
    Image* bar = Card(screen, "TopBar", kTop, {0, -60}, {960, 120}, style::kCard, 60);
    Label* text = Text(bar->node(), "TxtTopBar", "", 42, style::kText, kCentre, {0, 0}, {900, 100});
    text->bestFit = true;
    return text;
}

void BuildLoadingPanel(Node* screen, MenuController& menu) {
    Node* panel = Stretch(screen, "PopupLoading")->node();
    panel->AddComponent<UiScreen>();
    Image* card = Card(panel, "Card", kCentre, {0, -120}, {940, 760}, style::kCard, 64);
    // Three marbles for a logo: drawn shapes, so the first frame rasterises no icon glyph.
    const glm::vec4 marbles[] = {style::kAccent, style::kSun, style::kSky};
    for (int i = 0; i < 3; ++i) {
        Image* ball = Fill(Box(card->node(), "Marble" + std::to_string(i), kTop, {float(i - 1) * 120.0f, -130},
                               {100, 100})->node(),
                           marbles[i], 50);
        Fill(Box(ball->node(), "Shine", {0.3f, 0.7f}, {0, 0}, {30, 30})->node(), glm::vec4(1, 1, 1, 0.55f), 15);
    }
    Label* title = Text(card->node(), "TxtTitleLoading", "", 76, style::kAccent, kTop, {0, -270}, {860, 110});
    Label* des = Text(card->node(), "TxtDesLoading", "", 44, style::kText, kTop, {0, -420}, {820, 200});
    Image* track = Fill(Box(card->node(), "LoadingBar", kBottom, {0, 90}, {kBarWidth, 60})->node(), style::kTrack, 30);
    Image* fill = Fill(Stretch(track->node(), "Fill")->node(), style::kGo, 24);
    fill->rectTransform()->Stretch({8, 8}, {8, 8});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    menu._popupLoading = Ref<Node>(panel);
    menu._tmpTitleLoading = Ref<Label>(title);
    menu._tmpDesLoading = Ref<Label>(des);
    menu._imgLoadingFill = Ref<Image>(fill);
}

// The frame the medium-rectangle ad is drawn in: the ad itself comes from the ad network.
// Where the gate shows its medium rectangle, in the free space under the card: centred, near the bottom.
constexpr glm::vec2 kGateMrecPercent{0.5f, 0.96f};

Node* BuildMrecHolder(Node* screen) {
    Image* frame = Card(screen, "MrecHolder", kBottom, {0, 120}, {760, 640}, style::kCardShade, 36, false);
    Text(frame->node(), "TxtAd", "Advertisement", 32, style::kSoftText, kTop, {0, -20}, {600, 50});
    frame->node()->AddComponent<MrecFrame>()->percent = kGateMrecPercent;  // sized to the ad on each window
    frame->node()->SetActive(false);
    return frame->node();
}

Button* YearButton(Node* parent, const std::string& name, uint32_t icon, float x) {
    return RoundButton(parent, name, icon, style::kAccent, kTop, {x, -330}, 140);
}

Toggle* AgreeToggle(Node* parent) {
    Image* hit = Fill(Box(parent, "ToggleAgree", kTop, {-300, -520}, {96, 96})->node(), style::kTrack, 24, true);
    Image* check = Fill(Stretch(hit->node(), "Check")->node(), style::kGo, 24);
    Icon(check->node(), "Icon", icons::kCheck, 64, glm::vec4(1), kCentre, {0, 0});
    auto* toggle = hit->node()->AddComponent<Toggle>();
    toggle->checkGraphic = check->node();
    toggle->SetIsOnWithoutNotify(false);
    Text(parent, "TxtAgree", "I agree to the privacy policy", 38, style::kText, kTop, {70, -520}, {600, 96},
         TextAlign::MiddleLeft, false);
    return toggle;
}

UIPopupAgeSelect* BuildAgeGate(Node* screen) {
    Node* popup = Stretch(screen, "PopupAgeSelect")->node();
    popup->AddComponent<UiScreen>();
    Image* card = Card(popup, "Card", kTop, {0, -220}, {960, 900}, style::kCard, 64);
    Node* c = card->node();
    Title(c, "Heading", "Your birth year", 76, style::kAccent, kTop, {0, -50}, {860, 120});
    Label* prev = Text(c, "TxtPrevYear", "", 54, style::kSoftText, kTop, {-250, -240}, {200, 90});
    Label* current = Text(c, "TxtCurrentYear", "", 110, style::kText, kTop, {0, -220}, {320, 140});
    Label* next = Text(c, "TxtNextYear", "", 54, style::kSoftText, kTop, {250, -240}, {200, 90});

    Node* buttons = Stretch(c, "Buttons")->node();
    Button* btnPrev = YearButton(buttons, "BtnPrev", icons::kChevronLeft, -250);
    Button* btnNext = YearButton(buttons, "BtnNext", icons::kChevronRight, 250);
    Toggle* agree = AgreeToggle(buttons);
    Button* privacy = ChunkyButton(buttons, "BtnPrivacy", "Privacy policy", icons::kInfo, style::kSky,
                                   style::kSkyDark, kBottom, {-220, 60}, {400, 130});
    Button* confirm = ChunkyButton(buttons, "BtnConfirm", "Confirm", icons::kCheck, style::kGo, style::kGoDark,
                                   kBottom, {220, 60}, {400, 130});

    auto* gate = popup->AddComponent<UIPopupAgeSelect>();
    gate->_tmpCurrentYear = Ref<Label>(current);
    gate->_tmpNextYear = Ref<Label>(next);
    gate->_tmpPrevYear = Ref<Label>(prev);
    gate->_btnContainer = Ref<Node>(buttons);
    gate->_toggleAgree = Ref<Toggle>(agree);
    gate->_percentX = kGateMrecPercent.x;
    gate->_percentY = kGateMrecPercent.y;
    // Whole between the status bar and the rectangle's frame on every window, shrunk on a wide or short one.
    PopupFit* fit = c->AddComponent<PopupFit>();
    fit->reserveBottomDp = kMrecHeightDp;
    fit->reserveBottomUnits = 160.0f;  // the frame around it and the gap under it
    fit->reserveTopUnits = 200.0f;
    if (Node* shadow = popup->Find("CardShadow")) fit->shadow = Ref<Node>(shadow);
    gate->UpdateTextYear();   // the labels read the first year before any press

    Ref<UIPopupAgeSelect> ref(gate);
    btnPrev->onClick.Subscribe([ref] {
        if (UIPopupAgeSelect* g = ref.get()) g->Prev_OnClick();
    });
    btnNext->onClick.Subscribe([ref] {
        if (UIPopupAgeSelect* g = ref.get()) g->Next_OnClick();
    });
    agree->onValueChanged.Subscribe([ref](bool) {
        if (UIPopupAgeSelect* g = ref.get()) g->ToggleAgree_OnClick();
    });
    privacy->onClick.Subscribe([ref] {
        if (UIPopupAgeSelect* g = ref.get()) g->Privacy_OnClick();
    });
    confirm->onClick.Subscribe([ref] {
        if (UIPopupAgeSelect* g = ref.get()) g->Confirm_OnClick();
    });
    buttons->SetActive(false);  // hidden from the gate's first drawn frame, before its Start hides them too
    popup->SetActive(false);
    return gate;
}

}  // namespace

void StartupScene::Build(Scene& scene, int startupSceneIndex, int gameSceneIndex) {
    Node* root = scene.CreateRoot("Loading");
    root->AddComponent<Canvas>()->sortOrder = 30;
    Node* screen = Stretch(root, "LoadingScreen")->node();
    screen->AddComponent<UiScreen>();
    Fill(screen, style::kBackdrop, 0, true);
    Fill(Box(screen, "Glow", kTop, {0, 300}, {1500, 1500})->node(), style::kBackdropTop, 750)->softness = 200;

    auto* menu = screen->AddComponent<MenuController>();
    menu->startupSceneIndex = startupSceneIndex;
    menu->gameSceneIndex = gameSceneIndex;
    BuildLoadingPanel(screen, *menu);
    menu->_goShowMREC = Ref<Node>(BuildMrecHolder(screen));
    menu->_popupAgeSelect = Ref<UIPopupAgeSelect>(BuildAgeGate(screen));
    // Last, so that it is drawn over the panels.
    menu->_tmpTopBar = Ref<Label>(BuildTopBar(screen));
}

void StartupScene::DrawGlyphsAhead() {
    // Only what the first frame shows: more would take the processor from the window that is opening, and
    // the later texts come a second or more after it. Every text of the loading screen is in the bold face.
    if (engine::Font* font = engine::Font::Get(engine::FontFace::Bold))
        font->DrawAhead(engine::DecodeUtf8(MenuController::FirstTexts()));
}

}  // namespace game
