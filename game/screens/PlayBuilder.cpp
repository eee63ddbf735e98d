// The in-game screen is made by the gameplay build with plain controls; here they get the game's look, and the
// screen gets its colour and tips buttons, the settings panel, and its popups. Nodes keep their names and
// places in the tree, which tests and scripts find them by.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/ads/PlainBannerWhileShown.h"
#include "game/audio/SettingController.h"
#include "game/engagement/RateManager.h"
#include "game/gameplay/ButtonCooldown.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/InputController.h"
#include "game/screens/ColorController.h"
#include "game/screens/CooldownLook.h"
#include "game/screens/HintFade.h"
#include "game/screens/PopupFit.h"
#include "game/screens/PopupChageColorBg.h"
#include "game/screens/PopupChooseMateralModel.h"
#include "game/screens/PopupProcessController.h"
#include "game/screens/PopupRVGold.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/screens/PauseButtonLook.h"
#include "game/screens/ShadowTint.h"
#include "game/screens/SliderColumnFit.h"
#include "game/screens/UiMotion.h"
#include "game/screens/PopupUITuT.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenStyle.h"
#include "game/screens/ScreensBuilder.h"
#include "game/screens/UIWinWhenOpenModel.h"

namespace game {
namespace {

using namespace engine;
using namespace kit;

// A plain gameplay button becomes a round white button with a coloured icon (its label kept for counters).
void Restyle(Node* button, uint32_t icon, glm::vec4 color, bool keepLabel = false) {
    // An unset button reference arrives here as null, so callers can pass each button without
    // checking it first.
    if (!button) return;
    if (auto* image = button->GetComponent<Image>()) {
        image->color = style::kCard;
        image->cornerRadius = 75;
    }
    // An unwanted label is switched off, not removed, so a lookup by its name still finds it.
    Node* label = button->Find("Label");
    if (label && !keepLabel) label->SetActive(false);
    Node* parent = button;
    // Inside GroupImg the icon appears and disappears together with that group; a button without
    // the group gets the icon directly.
    if (keepLabel)
        if (Node* group = button->Find("GroupImg")) parent = group;
    // A kept label becomes a small caption under a raised icon, so the two never overlap.
    Icon(parent, "Icon", icon, keepLabel ? 58 : 84, color, kCentre, {0, keepLabel ? 24.0f : 0.0f});
    // The raised icon is 58 high and centred 24 above the middle, so it reaches only 5 units below
    // it (24 - 29) and leaves the lower half to the caption. Moving the label to the end also
    // draws it after an icon added directly to the button.
    if (label && keepLabel) {
        label->SetAsLastSibling();
        auto* text = label->GetComponent<Label>();
        text->color = style::kText;
        text->fontSize = 30;
        if (auto* rect = RectTransform::Of(label)) rect->Place({0.5f, 0}, {0, 24}, {140, 38});
    }
}

// A first-model hint that shows what to do: a hand that taps (or swings, for turning the model) over a caption.
// The hint's node stays the game's switch; what it draws moves on its own.
void SpeakingHint(Node* hint, bool rotate, GamePlayController* controller, InputController* surface) {
    // The hint's own picture is made transparent instead of being removed, so code that looks for
    // its Image still finds one.
    if (auto* plain = hint->GetComponent<Image>()) plain->color = glm::vec4(0.0f);
    auto* fade = hint->AddComponent<HintFade>();
    fade->kind = rotate ? HintFade::Kind::Rotate : HintFade::Kind::Tap;
    // BuildPlay passes null for a controller or input surface it could not find, so either
    // reference may be empty here.
    fade->controller = Ref<GamePlayController>(controller);
    fade->surface = Ref<InputController>(surface);
    // The group sits on the hint's root, above both the hand and the caption, so one value can act
    // on the whole hint.
    fade->group = Ref<CanvasGroup>(hint->AddComponent<CanvasGroup>());
    // Ring, dot and finger are children of the hand, so the motion added below carries them as one
    // piece, while the caption hangs on the hint itself and keeps still.
    Node* hand = Box(hint, "Hand", kCentre, {0, 0}, {150, 150})->node();
    Image* ring = Fill(hand, style::Rgb(255, 196, 64, 0.45f), 75.0f);
    ring->border = 12.0f;
    Fill(Box(hand, "Dot", kCentre, {0, 0}, {60, 60})->node(), style::kSun, 30.0f);
    // Centred at (46, -56), the 120 unit icon covers x from -14 to 106 and y from -116 to 4. Its
    // upper left part thus reaches the dot while most of the ring stays visible.
    Label* finger = Icon(hand, "Finger", icons::kHandPointing, 120, glm::vec4(1), kCentre, {46, -56});
    finger->outlineColor = style::kSunDark;
    finger->outlineWidth = 6.0f;
    auto* motion = hand->AddComponent<UiMotion>();
    motion->kind = rotate ? UiMotion::Kind::Swing : UiMotion::Kind::Tap;
    // The two kinds of motion take amounts on quite different scales, 120 for the swing and 0.2
    // for the tap, so kind and amount have to be changed together.
    motion->amount = rotate ? 120.0f : 0.2f;
    motion->period = rotate ? 1.6f : 1.1f;
    Image* pill = Fill(Box(hint, "Caption", kCentre, {0, -170}, {600, 90})->node(), glm::vec4(1, 1, 1, 0.94f), 45);
    Text(pill->node(), "Text", rotate ? "Drag to turn it around" : "Tap or hold to colour", 46, style::kText,
         kCentre, {0, 0}, {570, 76});
}

// The auto-fill button says "not yet" while its cooldown blocks taps: a grey face, a ring filling around the
// seconds, and a caption over the button when a tap is refused.
void CooldownFace(Node* button) {
    // Without a ButtonCooldown there is nothing to show, and the button keeps the look Restyle
    // gave it.
    auto* cooldown = button->GetComponent<ButtonCooldown>();
    if (!cooldown) return;
    auto* look = button->AddComponent<CooldownLook>();
    look->cooldown = Ref<ButtonCooldown>(cooldown);
    look->face = Ref<Image>(button->GetComponent<Image>());
    // This is the same colour Restyle puts on the face, so returning from the waiting face
    // restores the button's normal look. A new face colour there has to be repeated here.
    look->plainFace = style::kCard;
    look->waitingFace = style::Rgb(228, 222, 230);
    // The cooldown's own track and seconds label are optional; whichever is set is only
    // recoloured, to sit quietly behind the new ring.
    if (Image* track = cooldown->imageCooldown.get()) {
        track->color = glm::vec4(glm::vec3(style::kSoftText), 0.35f);
        track->border = 10.0f;
    }
    if (Label* seconds = cooldown->textCooldown.get()) seconds->color = style::kSoftText;
    Image* ring = Fill(Box(button, "CooldownRing", kCentre, {0, 0}, {120, 120})->node(), style::kGo, 60);
    ring->border = 10.0f;
    // A radial fill starting at the top lets the ring be drawn as a growing arc, like a clock
    // hand's sweep. The radius of 60 is half its size, and the border of 10 leaves only the rim.
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = static_cast<int>(FillOrigin::RadialTop);
    ring->node()->SetActive(false);
    look->ring = Ref<Image>(ring);
    // The rectangle is placed by hand because its pivot differs from its anchor: the caption's
    // lower left corner is tied to the button's upper left one, 10 to the left and 24 above. At
    // 440 wide it runs from -10 to 430, well past the button's right side.
    auto* captionRt = button->CreateChild("CooldownCaption")->AddComponent<RectTransform>();
    captionRt->Place({0, 1}, {-10, 24}, {440, 84}, {0, 0});  // over the button, growing right
    Image* pill = Fill(captionRt->node(), glm::vec4(glm::vec3(style::kText), 0.92f), 42);
    Label* text = Text(pill->node(), "Text", "", 40, glm::vec4(1), kCentre, {0, 0}, {410, 70});
    // Ring and caption both start hidden, so the button looks ordinary until a cooldown has
    // something to show.
    captionRt->node()->SetActive(false);
    look->caption = Ref<Node>(captionRt->node());
    look->captionText = Ref<Label>(text);
}

// Fills the existing finished view and adds its component. BuildPlay fetches that component
// straight afterwards to give it the model's node, so the component must be on the view by the
// time this returns.
Node* WinView(Node* view, PopupUIGamePlay& screen) {
    view->AddComponent<UiScreen>();
    // Below the top row of buttons, which stay usable in the finished view.
    Image* ribbon = Card(view, "Ribbon", kTop, {0, -440}, {760, 150}, style::kAccent, 75);
    Title(ribbon->node(), "Title", "Finished!", 80, style::kAccentDark, kCentre, {0, 0}, {600, 120});
    // The buttons sit above the medium rectangle this view shows at the bottom (250 dp tall).
    Button* home = ChunkyButton(view, "BtnHomeWin", "Home", icons::kHome, style::kSky, style::kSkyDark, kBottom,
                                {-220, 560}, {400, 140});
    // The pair is centred as a whole: at 400 wide and 220 either side of the middle, Home covers
    // -420 to -20 and Replay 20 to 420, a gap of 40.
    Button* replay = ChunkyButton(view, "BtnReplayWin", "Replay", icons::kReplay, style::kGo, style::kGoDark,
                                  kBottom, {220, 560}, {400, 140});
    // On a short window the two would meet the ribbon: they move down between it and the rectangle.
    for (Button* button : {home, replay}) {
        // Each button is fitted by itself because no common card holds them. The reserve below is
        // in density-independent units, as the ad's height is, while the one above is in canvas
        // units: 440 + 150 + 24 = 614. Moving or resizing the ribbon means changing the first two
        // numbers as well.
        auto* fit = button->node()->AddComponent<PopupFit>();
        fit->reserveBottomDp = kMrecHeightDp;
        fit->reserveTopUnits = 440.0f + 150.0f + 24.0f;  // the ribbon's bottom edge, and a gap
    }
    // The screen is captured by reference, so it has to live as long as this view's buttons, which
    // it does as long as the view stays under the screen's own node.
    home->onClick.Subscribe([&screen] { screen.OnClickBtnBack(); });
    replay->onClick.Subscribe([&screen] { screen.OnClickBtnRepPlay(); });
    view->AddComponent<UIWinWhenOpenModel>();
    return view;
}

// The node already carries its PopupProcessController; this adds the visible parts and fills in
// the component's references. The controller may be null, in which case that one reference stays
// empty.
void ProgressPopup(Node* node, PopupUIGamePlay& screen, GamePlayController* controller) {
    node->AddComponent<RectTransform>()->Stretch();
    node->AddComponent<UiScreen>();
    Fill(node, style::kDim, 0, true);
    // Raised so that its buttons stay clear of the medium rectangle the popup shows at the bottom: an ad right
    // under "home" invites taps meant for the button.
    Image* card = Card(node, "Card", kCentre, {0, 120}, {860, 1080}, style::kCard, 64);
    Title(card->node(), "Heading", "Great progress!", 80, style::kAccent, kTop, {0, -50}, {760, 120});
    // Two images share this box: the plain one fills it, and the coloured one above it is cut by a
    // vertical fill. A fill of a quarter therefore shows colour over a quarter of the picture and
    // the plain track over the rest.
    RectTransform* picture = Box(card->node(), "Picture", kTop, {0, -200}, {520, 520});
    Image* plain = Fill(Stretch(picture->node(), "ImageModelDefault")->node(), style::kTrack, 60);
    Image* colour = Fill(Stretch(picture->node(), "ImageModel")->node(), style::kGo, 60);
    colour->type = ImageType::Filled;
    colour->fillMethod = FillMethod::Vertical;
    Label* percent = Title(card->node(), "TmpProcess", "25%", 120, style::kGoDark, kTop, {0, -740}, {500, 140});
    Button* next = ChunkyButton(card->node(), "btnContinue", "Continue", icons::kPlay, style::kGo, style::kGoDark,
                                kBottom, {110, 50}, {480, 140});
    // Home keeps clear of the wide button: centred at -290 and 132 wide it ends at -224, while
    // Continue, centred at 110 and 480 wide, begins at -130.
    Button* home = RoundButton(card->node(), "btnBack", icons::kHome, style::kSky, kBottom, {-290, 54}, 132);
    auto* popup = node->GetComponent<PopupProcessController>();
    popup->_imageModel = Ref<Image>(colour);
    popup->_imageModelDefault = Ref<Image>(plain);
    popup->tmpProcess = Ref<Label>(percent);
    popup->btnContinue = Ref<Button>(next);
    popup->btnBack = Ref<Button>(home);
    // Escape is tied to Continue and not to Home, so the key does not throw the player out of the
    // model.
    EscapePresses(node, next);
    PopsIn(card->node());
    // The height given here keeps the card above the medium rectangle on short windows too, where
    // the raised position alone would not be enough.
    FitsOnScreen(card->node(), kMrecHeightDp);
    popup->gamePlayController = Ref<GamePlayController>(controller);
    popup->_popupUIGamePlay = Ref<PopupUIGamePlay>(&screen);
    // Hidden only after everything is wired, so the popup is complete the first time it is
    // activated.
    node->SetActive(false);
}

// Takes the whole in-game screen as well as the popup's node, because the layer for flying coins
// belongs to the screen and not to the popup.
void GoldPopup(Node* node, Node* ui, PopupUIGamePlay& screen) {
    node->AddComponent<RectTransform>()->Stretch();
    node->AddComponent<UiScreen>();
    Fill(node, style::kDim, 0, true);
    Image* card = Card(node, "Card", kCentre, {0, 40}, {880, 1180}, style::kCard, 64);
    Title(card->node(), "Heading", "Masterpiece!", 92, style::kSun, kTop, {0, -50}, {760, 130});
    // The middle star is larger and sits higher. For i = 0, 1, 2 the x positions are -170, 0 and
    // 170, with sizes 100, 130 and 100.
    for (int i = 0; i < 3; ++i)
        Icon(card->node(), "Star" + std::to_string(i), icons::kStar, i == 1 ? 130.0f : 100.0f, style::kSun, kTop,
             {-170.0f + 170.0f * i, i == 1 ? -180.0f : -200.0f});
    Image* preview = Fill(Box(card->node(), "ImagelModelPreview", kTop, {0, -360}, {480, 480})->node(), style::kGo, 60);
    Image* goldRow = Fill(Box(card->node(), "GoldRow", kTop, {0, -870}, {360, 100})->node(), style::kTrack, 50);
    Label* goldIcon = Icon(goldRow->node(), "IconGold", icons::kCoin, 80, style::kSun, {0, 0.5f}, {20, 0});
    Label* amount = Text(goldRow->node(), "TxtAmountGold", "Well done", 44, style::kText, {1, 0.5f}, {-30, 0},
                         {230, 80}, TextAlign::MiddleRight);
    Button* next = ChunkyButton(card->node(), "btnContinue", "Continue", icons::kPlay, style::kGo, style::kGoDark,
                                kBottom, {110, 50}, {480, 140});
    Button* stay = RoundButton(card->node(), "btnArrow", icons::kEye, style::kSky, kBottom, {-290, 54}, 132);
    // Coins get a full-screen layer outside the popup, so the card's scaling does not touch them.
    // BuildPlay later moves this layer to the end so that they are drawn over the popups added
    // after it.
    Node* coins = Stretch(ui, "CoinAnim")->node();
    auto* popup = node->GetComponent<PopupRVGold>();
    popup->txtAmountGold = Ref<Label>(amount);
    // The coin icon is a Label, but the component wants an Image. A transparent 10 by 10 image at
    // the icon's centre stands for its position without being seen.
    popup->iconGold = Ref<Image>(Fill(Box(goldIcon->node(), "Target", kCentre, {0, 0}, {10, 10})->node(), glm::vec4(0)));
    popup->btnContinue = Ref<Button>(next);
    popup->btnArrow = Ref<Button>(stay);
    EscapePresses(node, next);
    PopsIn(card->node());
    FitsOnScreen(card->node());  // its rectangle sits in the middle of the card, in the picture's place
    popup->ImagelModelPreview = Ref<Image>(preview);
    popup->parentCoinAnim = Ref<Node>(coins);
    popup->popupUIGamePlay = Ref<PopupUIGamePlay>(&screen);
    // The factory builds a complete new coin on each call and passes its ownership to the caller.
    // It captures nothing, so it does not depend on this popup's local variables.
    popup->objCoin = Prefab("Coin", [] {
        auto coin = std::make_unique<Node>("Coin");
        auto* rt = coin->AddComponent<RectTransform>();
        rt->Place(kCentre, {0, 0}, {80, 80});
        // The darker 80 disc shows as an edge around the 68 face. Centred, the face would leave 6
        // units all round; raised by 4 it leaves 2 at the top and 10 at the bottom, which gives
        // the coin its thickness.
        Fill(coin.get(), style::kSunDark, 40);
        Fill(Box(coin.get(), "Face", kCentre, {0, 4}, {68, 68})->node(), style::kSun, 34);
        Icon(coin.get(), "Icon", icons::kStar, 44, glm::vec4(1), kCentre, {0, 4});
        return coin;
    });
    // The rating panel is optional, and the popup takes its canvas reference as it is now, so the
    // screen's panel has to be set before this runs.
    if (RateManager* rating = screen._panelRating.get()) popup->_panelRating = rating->canvas;
}

// Expects the node to be under the in-game screen already, where BuildPlay moves it from the
// menus. Besides its own component it fills four of the screen's references, including the camera
// that BuildPlay reads later.
void ColourPopup(Node* node, PopupUIGamePlay& screen, Scene& scene) {
    node->AddComponent<RectTransform>()->Stretch();
    node->AddComponent<UiScreen>();
    Fill(node, style::Rgb(70, 30, 60, 0.25f), 0, true);
    // Under the top row rather than at the bottom, where the popup's medium rectangle covered Save and Default;
    // the model stays in sight below it for the live preview.
    Image* card = Card(node, "Card", kTop, {0, -280}, {1000, 900}, style::kCard, 64);
    Title(card->node(), "Heading", "Background", 76, style::kPlum, kTop, {0, -40}, {700, 110});
    RectTransform* pickerRt = Box(card->node(), "ColorPicker", kTopLeft, {60, -180}, {620, 440});
    auto* picker = pickerRt->node()->AddComponent<ColorPicker>();
    picker->barWidth = 90;
    picker->gap = 30;
    Image* preview = Fill(Box(card->node(), "ImgPrevew", kTopRight, {-60, -180}, {220, 220})->node(),
                          ColorController::kDefaultColor, 110);
    Image* model = Fill(Box(card->node(), "ImagIconModel", kTopRight, {-80, -430}, {180, 180})->node(), style::kGo, 40);
    Button* save = ChunkyButton(card->node(), "BtnSave", "Save", icons::kCheck, style::kGo, style::kGoDark, kBottom,
                                {160, 50}, {400, 140});
    Button* reset = ChunkyButton(card->node(), "BtnDefault", "Default", icons::kUndo, style::kSun, style::kSunDark,
                                 kBottom, {-250, 50}, {380, 140});
    Button* close = RoundButton(card->node(), "BtnClose", icons::kClose, style::kAccent, kTopRight, {-30, -30}, kMinTouch);
    // Added here, unlike the controllers of the progress and gold popups, which are already on
    // their nodes when those are dressed.
    auto* colours = node->AddComponent<ColorController>();
    colours->picker = Ref<ColorPicker>(picker);
    colours->uiGamePlay = Ref<PopupUIGamePlay>(&screen);
    colours->imagIconModel = Ref<Image>(model);
    colours->btnSave = Ref<Button>(save);
    colours->btnClose = Ref<Button>(close);
    colours->btnDefault = Ref<Button>(reset);
    // Escape is tied to Close, not Save, so the key does not count as accepting a colour.
    EscapePresses(node, close);
    PopsIn(card->node());
    FitsOnScreen(card->node(), kMrecHeightDp);
    // The picker, the round preview above and the badge on the palette button all start from the
    // same constant, so they agree before the player has chosen anything.
    picker->SetColor(ColorController::kDefaultColor);
    screen.picker = Ref<ColorPicker>(picker);
    screen.imgPrevew = Ref<Image>(preview);
    screen.popupColor = Ref<Node>(node);
    // The ShadowTint set up at the end of BuildPlay copies this reference, so the popup has to be
    // built before it. Without a "Main Camera" root the screen keeps whatever reference it had.
    if (Node* camera = scene.FindRoot("Main Camera"))
        screen._camera = Ref<Camera>(camera->GetComponent<Camera>());
}

// Dresses the gear and its sliding column of switches. A play group without a SettingController
// node gets no panel, and the screen's reference to it is left as it was.
void SettingsPanel(Node* play, PopupUIGamePlay& screen) {
    Node* node = play->Find("SettingController");
    if (!node) return;
    auto* settings = node->GetComponent<SettingController>();
    node->AddComponent<RectTransform>()->Place(kTopLeft, {40, -230}, {132, 600}, kTopLeft);
    // The column of switches slides down from behind the gear while "isShow" is true.
    RectTransform* column = Box(node, "Panel", kTop, {0, -66}, {132, 500});
    // The column is created before the gear, so the gear is drawn over it and hides its upper end.
    Fill(column->node(), glm::vec4(1, 1, 1, 0.85f), 66, true);
    // The switches sit 136 apart (-150, -286, -422), so their size, kMinTouch, has to stay below
    // that or neighbours would overlap.
    Button* music = ChunkyButton(column->node(), "btnMussic", "", icons::kMusic, style::kPlum, style::kPlumDark, kTop,
                                 {0, -150}, {kMinTouch, kMinTouch});
    Button* sound = ChunkyButton(column->node(), "btnSound", "", icons::kVolume, style::kSky, style::kSkyDark, kTop,
                                 {0, -286}, {kMinTouch, kMinTouch});
    Button* haptic = ChunkyButton(column->node(), "btnHaptic", "", icons::kVibrate, style::kGo, style::kGoDark, kTop,
                                  {0, -422}, {kMinTouch, kMinTouch});
    Button* gear = RoundButton(node, "btnSetting", icons::kSettings, style::kPlum, kTop, {0, 0});
    auto* animator = column->node()->AddComponent<Animator>();
    // The first state is for false: 300 up, squeezed to a fifth of the height and invisible. The
    // second is for true, and its -66 repeats the position given to the column above, so both have
    // to change together.
    animator->BindBool("isShow", {glm::vec2(0, 300), glm::vec3(1, 0.2f, 1), 0.0f},
                       {glm::vec2(0, -66), glm::vec3(1), 1.0f}, 0.2f);
    settings->btnMussic = Ref<Button>(music);
    settings->btnSound = Ref<Button>(sound);
    settings->btnHaptic = Ref<Button>(haptic);
    settings->btnSetting = Ref<Button>(gear);
    // The icons are text glyphs, hence Labels. They are reached by the path ChunkyButton builds,
    // so the child names "Face" and "Icon" there must match these strings.
    settings->iconMussic = Ref<Label>(music->node()->Find("Face/Icon")->GetComponent<Label>());
    settings->iconSound = Ref<Label>(sound->node()->Find("Face/Icon")->GetComponent<Label>());
    settings->iconHaptic = Ref<Label>(haptic->node()->Find("Face/Icon")->GetComponent<Label>());
    settings->animator = Ref<Animator>(animator);
    // Each switch has one glyph for on and one for off, held in separate lists. They must come
    // from the same icon set as the button's first glyph, since they are shown in the same Label.
    settings->UIMussic = {icons::kMusic};
    settings->UILockMussic = {icons::kMusicOff};
    settings->UISound = {icons::kVolume};
    settings->UILockSound = {icons::kVolumeOff};
    settings->UIHaptic = {icons::kVibrate};
    settings->UILockHaptic = {icons::kVibrateOff};
    // The settings popup in OverlaysBuilder.cpp finds the panel through this reference and links
    // itself to it.
    screen.SettingController = Ref<SettingController>(settings);
}

}  // namespace

// Dresses the in-game screen the gameplay build left in the scene, and does nothing if there is
// none. The order matters: buttons are restyled before looks are attached to them, the colour
// popup is built before its camera is read, and shadows are collected once all buttons exist.
void ScreensBuilder::BuildPlay(Scene& scene) {
    Node* ui = scene.FindRoot("PopupUIGamePlay");
    if (!ui) return;
    auto* screen = ui->GetComponent<PopupUIGamePlay>();
    ui->AddComponent<UiScreen>();
    ui->AddComponent<PlainBannerWhileShown>();  // the buckets and the auto-fill button sit right above it
    Node* play = ui->Find("GroupUIPlay");
    // The controller is optional: without it the scale and auto-fill buttons keep their plain
    // look, and the popups and hints get an empty reference.
    GamePlayController* controller = nullptr;
    if (Node* c = scene.FindRoot("GamePlayController")) controller = c->GetComponent<GamePlayController>();

    // Works for a reference to any component type and turns an empty one into a null node, which
    // Restyle ignores.
    const auto nodeOf = [](const auto& ref) -> Node* { return ref.get() ? ref->node() : nullptr; };
    Restyle(nodeOf(screen->BtnBack), icons::kChevronLeft, style::kAccent);
    Restyle(nodeOf(screen->BtnHome), icons::kHome, style::kSky);
    Restyle(nodeOf(screen->BtnReplay), icons::kReplay, style::kGo);
    if (controller) {
        Restyle(nodeOf(controller->BtnScale), icons::kSearch, style::kPlum);
        Restyle(nodeOf(controller->BtnScaleRePlay), icons::kSearch, style::kPlum);
        // This is the one button that keeps its label, as a caption under the icon.
        Restyle(nodeOf(controller->BtnAutoFillTestOn), icons::kFill, style::kGo, true);
        // Has to follow Restyle, which sets the face colour that the cooldown look returns to.
        if (Node* on = nodeOf(controller->BtnAutoFillTestOn)) CooldownFace(on);
        Restyle(nodeOf(controller->BtnAutoFillTestOff), icons::kPause, style::kAccent);
        if (Node* off = nodeOf(controller->BtnAutoFillTestOff)) {
            auto* look = off->AddComponent<PauseButtonLook>();
            look->controller = Ref<GamePlayController>(controller);
            look->face = Ref<Image>(off->GetComponent<Image>());
            // The "Icon" child was made by the Restyle call just above, so looking it up any
            // earlier would find nothing. That call also leaves the button in its plain state, an
            // accent icon on a card-coloured face, matching the two colours given below.
            if (Node* icon = off->Find("Icon")) look->icon = Ref<Label>(icon->GetComponent<Label>());
            look->accent = style::kAccent;
            look->plainFace = style::kCard;
        }
    }
    if (Node* row = play->Find("ColorBucketController"))
        if (auto* image = row->GetComponent<Image>()) {
            // A rosy tint deep enough that the white and pale buckets stand out from it.
            image->color = style::Rgb(214, 160, 180);
            image->cornerRadius = 80;
        }
    // The segments are named Segment0Back to Segment3Back, and one that is absent is skipped. The
    // back is made translucent white so that the green fill on top stands out.
    for (int i = 0; i < 4; ++i)
        if (Node* back = play->Find("Process/Segment" + std::to_string(i) + "Back")) {
            back->GetComponent<Image>()->color = glm::vec4(1, 1, 1, 0.75f);
            if (Node* fill = back->Find("Fill")) fill->GetComponent<Image>()->color = style::kGo;
        }
    // The white outline keeps the dark figures readable over both the green fill and the pale
    // track.
    if (Node* label = play->Find("Process/TxtProcess")) {
        auto* text = label->GetComponent<Label>();
        text->color = style::kText;
        text->outlineColor = glm::vec4(1);
        text->outlineWidth = 4;
    }

    Button* colour = RoundButton(play, "BtnColorBg", icons::kPalette, style::kPlum, kTopRight, {-40, -230}, 150);
    // The colour in use as a ringed badge on the button's lower right edge, clear of the icon.
    Image* ring = Fill(Box(colour->node(), "Ring", {1, 0}, {-10, 10}, {60, 60})->node(), style::kCard, 30);
    // A 46 swatch inside the 60 ring leaves a rim of 7 units all round, which separates the badge
    // from the button even when the chosen colour is close to the button's.
    Image* swatch = Fill(Box(ring->node(), "ImgBG", kCentre, {0, 0}, {46, 46})->node(), ColorController::kDefaultColor, 23);
    swatch->border = 0;
    // The palette button ends at 230 + 150 = 380 below the top, so starting this one at 400 leaves
    // a gap of 20. The slider column comes next below, and a change of either number shifts what
    // is left for it.
    Button* tips = RoundButton(play, "BtnTips", icons::kHelp, style::kSky, kTopRight, {-40, -400}, 150);
    if (Node* slider = play->Find("ScaleWithSlider")) slider->AddComponent<SliderColumnFit>();  // under tips
    screen->BtnColorBg = Ref<Button>(colour);
    screen->BtnTips = Ref<Button>(tips);
    screen->imgBG = Ref<Image>(swatch);
    SettingsPanel(play, *screen);

    if (Node* view = ui->Find("GroupUIWinWhenOpenModel")) {
        WinView(view, *screen);
        // The component was added by WinView a line earlier. The model's node lives under a
        // different root, so it is linked here, where the whole scene can be reached.
        if (Node* stage = scene.FindRoot("ModelStage"))
            if (auto* win = view->GetComponent<UIWinWhenOpenModel>())
                win->ObjScaleModel = Ref<Node>(stage->Find("ObjScaleModel"));
    }
    if (Node* progress = ui->Find("PopupProcessController")) ProgressPopup(progress, *screen, controller);
    // This also creates the "CoinAnim" layer under the screen, which is looked up again further
    // down.
    if (Node* gold = ui->Find("PopupRVGold")) GoldPopup(gold, ui, *screen);
    if (Node* menus = scene.FindRoot("Menus"))
        if (Node* colourNode = menus->Find("PopupChageColorBg")) {
            // The colour popup comes from the menus but is used over the model, so it moves under
            // the in-game screen before being filled. From here on a search under "Menus" no
            // longer finds it.
            colourNode->SetParent(ui, false);
            ColourPopup(colourNode, *screen, scene);
        }
    // One tips popup serves two owners: the in-game screen, and the material screen through its
    // in-game reference. Both point at the same instance, so a change made through one is seen by
    // the other.
    PopupUITuT* inGameTips = BuildTips(ui, "PopupUITuT");
    screen->popupTuT = Ref<PopupUITuT>(inGameTips);
    if (Node* menus = scene.FindRoot("Menus"))
        if (auto* materials = menus->Find("PopupChooseMateralModel"))
            if (auto* m = materials->GetComponent<PopupChooseMateralModel>())
                m->PopupUITuTInGamePlay = Ref<PopupUITuT>(inGameTips);
    // The colour popup and the tips were added after the coin layer, so it is moved to the end to
    // be drawn above them. Anything else added to the screen later would need the same care.
    if (Node* coins = ui->Find("CoinAnim")) coins->SetAsLastSibling();

    InputController* surface = nullptr;
    if (Node* node = ui->Find("InputController")) surface = node->GetComponent<InputController>();
    // Both hints share one builder; the flag picks the hand's motion, the caption and the kind of
    // fade.
    if (Node* hint = play->Find("tut_Hand_Click")) SpeakingHint(hint, false, controller, surface);
    if (Node* hint = play->Find("tut_Hand_Rotate")) SpeakingHint(hint, true, controller, surface);
    // The tray and the round buttons' shadows follow the background colour the player picks.
    auto* tint = ui->AddComponent<ShadowTint>();
    // The reference is copied, not followed, so it has to be set by now; ColourPopup does that
    // when it runs.
    tint->camera = screen->_camera;
    if (Node* row = play->Find("ColorBucketController")) tint->tray = Ref<Image>(row->GetComponent<Image>());
    std::vector<Image*> images;
    // The flag asks for hidden children too, since popups such as the progress one are already
    // switched off by now. The search has to come after the last button is made, or that button's
    // shadow would be missed.
    ui->GetComponentsInChildren(images, true);
    // Shadows are recognised purely by their exact colour. An image given a slightly different
    // shade is left out and keeps its colour, while any other image using kCardShade would be
    // tinted with them.
    for (Image* image : images)
        if (image->color.value() == style::kCardShade) tint->shadows.emplace_back(image);
}

}  // namespace game
