// Popups that can open over any screen live on their own canvas above the menus and the in-game screen.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/PopupSetting.h"
#include "game/audio/SettingController.h"
#include "game/screens/PopupChooseMateralModel.h"
#include "game/screens/PopupDaily.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/screens/PopupUnLock.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenStyle.h"
#include "game/screens/ScreensBuilder.h"

namespace game {
namespace {

using namespace engine;
using namespace kit;

// Builds one row of the settings card and hands back two results: the Button through the out
// parameter and, as the return value, the node that shows the switch as off. Child names come from
// `name`, so "Music" gives RowMusic, BtnMusic and OffMusic.
Node* SwitchRow(Node* card, const char* name, const char* text, uint32_t icon, float y, Button** button) {
    Image* line = Fill(Box(card, std::string("Row") + name, kTop, {0, y}, {720, 130})->node(), style::Rgb(252, 242, 246), 34);
    Icon(line->node(), "Icon", icon, 70, style::kAccent, {0, 0.5f}, {30, 0});
    Text(line->node(), "Name", text, 48, style::kText, {0, 0.5f}, {130, 0}, {360, 80}, TextAlign::MiddleLeft);
    // The track and its right-hand knob are the "on" picture. A 68 knob in an 84 high track leaves
    // 8 units above and below, the same as its 8 unit inset from the end.
    Image* track = Fill(Box(line->node(), std::string("Btn") + name, {1, 0.5f}, {-30, 0}, {150, 84})->node(), style::kGo, 42, true);
    Fill(Box(track->node(), "Knob", {1, 0.5f}, {-8, 0}, {68, 68})->node(), style::kCard, 34);
    // The "off" picture is a full-size child added after the on knob, with the same corner radius
    // of 42, so while active it hides the green track and that knob completely. Switching needs
    // one SetActive and no recolouring.
    Node* off = Stretch(track->node(), std::string("Off") + name)->node();
    Fill(off, style::Rgb(225, 205, 214), 42);
    Fill(Box(off, "Knob", {0, 0.5f}, {8, 0}, {68, 68})->node(), style::kCard, 34);
    off->SetActive(false);
    *button = track->node()->AddComponent<Button>();
    // Rows are placed 150 apart, so hit areas 130 high leave 20 units between neighbours; anything
    // above 150 would make two switches compete for one tap.
    GrowHitArea(*button, {260, 130});  // the knob's track and a margin round it: the row's height
    return off;
}

// Builds the settings popup, then links it to screens found by name in the scene. Those screens
// have to exist already: a lookup that finds nothing simply leaves its link out.
void SettingsPopup(Node* canvas, Scene& scene) {
    Node* popup = PopupFrame(canvas, "PopupSetting");
    Image* card = Card(popup, "Card", kCentre, {0, 40}, {860, 860}, style::kCard, 56);
    Title(card->node(), "Heading", "Settings", 84, style::kAccent, kTop, {0, -50}, {600, 120});
    auto* settings = popup->AddComponent<PopupSetting>();
    Button *music = nullptr, *sound = nullptr, *vibration = nullptr;
    settings->_tonggleOffMusic = Ref<Node>(SwitchRow(card->node(), "Music", "Music", icons::kMusic, -190, &music));
    settings->_tonggleOffSound = Ref<Node>(SwitchRow(card->node(), "Sound", "Sound", icons::kVolume, -340, &sound));
    settings->_tonggleOffVibration =
        Ref<Node>(SwitchRow(card->node(), "Vibration", "Vibration", icons::kVibrate, -490, &vibration));
    settings->btnMusic = Ref<Button>(music);
    settings->btnSound = Ref<Button>(sound);
    settings->btnVibration = Ref<Button>(vibration);
    settings->btnClose = Ref<Button>(ChunkyButton(card->node(), "BtnCloseSetting", "Done", icons::kCheck, style::kAccent,
                                                  style::kAccentDark, kBottom, {0, 50}, {420, 140}));
    EscapePresses(popup, settings->btnClose.get());
    PopsIn(card->node());
    FitsOnScreen(card->node());
    // The blocker hangs on the canvas beside the popup, not inside it, so it is switched on and
    // off separately and does not take part in the card's motion or fitting.
    Node* blocker = Stretch(canvas, "BlockClickAdsNative")->node();
    Fill(blocker, glm::vec4(0), 0, true);
    blocker->SetActive(false);
    // Created last, the blocker would lie over the popup. Taking the popup's index puts it
    // underneath: with the popup at 0 and the blocker at 1, they end up as blocker 0 and popup 1,
    // and the popup's own buttons stay on top.
    blocker->SetSiblingIndex(popup->siblingIndex());
    settings->_blockClickAdsNative = Ref<Node>(blocker);

    // The panel of the in-game screen opens and closes it; the material screen has its own gear.
    game::SettingController* panel = nullptr;
    // SettingsPanel in PlayBuilder.cpp fills this reference, so the play screen has to be built
    // before the overlays for the panel to be found through it.
    if (Node* ui = scene.FindRoot("PopupUIGamePlay"))
        if (auto* screen = ui->GetComponent<PopupUIGamePlay>()) panel = screen->SettingController.get();
    // The link goes both ways: the panel learns which popup to open, and the popup learns which
    // panel it belongs to.
    if (panel) {
        panel->_popupSetting = Ref<Node>(popup);
        settings->settingController = Ref<game::SettingController>(panel);
    }
    if (Node* menus = scene.FindRoot("Menus"))
        if (Node* materials = menus->Find("PopupChooseMateralModel")) {
            Button* gear = RoundButton(materials, "BtnSetting", icons::kSettings, style::kPlum, kTopLeft, {40, -40});
            // Both pointers are captured by value because these locals are gone when the gear is
            // tapped; the nodes behind them must outlive the gear. With a panel the opening goes
            // through its ShowPopupSetting, otherwise the popup is just activated.
            gear->onClick.Subscribe([panel, popup] {
                if (panel) panel->ShowPopupSetting();
                else popup->SetActive(true);
            });
        }
}

// Unlike its two neighbours this popup takes no scene, so nothing here tells another screen about
// it; whoever opens it has to find it under the "Popups" root.
void UnlockPopup(Node* canvas) {
    Node* popup = PopupFrame(canvas, "PopupUnLock");
    Image* card = Card(popup, "Card", kCentre, {0, 0}, {820, 900}, style::kCard, 56);
    Title(card->node(), "Heading", "Unlock model", 80, style::kPlum, kTop, {0, -50}, {700, 120});
    Image* disc = Fill(Box(card->node(), "Lock", kTop, {0, -200}, {220, 220})->node(), style::kSun, 110);
    Icon(disc->node(), "Icon", icons::kLock, 130, glm::vec4(1), kCentre, {0, 0});
    Button* byCoin = ChunkyButton(card->node(), "btnUnLockByCoin", "200", icons::kCoin, style::kSun, style::kSunDark,
                                  kTop, {0, -480}, {520, 140});
    // The price is the coin button's own caption, reached by the path ChunkyButton gives it.
    // Renaming "Face" or "Label" there means changing this path too. The "200" passed above is
    // only the text it starts with.
    Label* price = byCoin->node()->Find("Face/Label")->GetComponent<Label>();
    Label* enough = Text(card->node(), "EnoughCoin", "Not enough gold yet", 36, style::kAccentDark, kTop, {0, -630},
                         {600, 56});
    Button* byAds = ChunkyButton(card->node(), "btnUnLockByWatchAds", "Watch video", icons::kVideo, style::kGo,
                                 style::kGoDark, kBottom, {0, 50}, {520, 140});
    Button* close = RoundButton(card->node(), "btnClose", icons::kClose, style::kAccent, kTopRight, {-30, -30}, kMinTouch);
    auto* unlock = popup->AddComponent<PopupUnLock>();
    unlock->btnUnLockByCoin = Ref<Button>(byCoin);
    unlock->btnUnLockByWatchAds = Ref<Button>(byAds);
    unlock->btnClose = Ref<Button>(close);
    EscapePresses(popup, close);
    PopsIn(card->node());
    FitsOnScreen(card->node());
    unlock->txtCoin = Ref<Label>(price);
    unlock->EnoughCoin = Ref<Node>(enough->node());
}

void DailyPopup(Node* canvas, Scene& scene) {
    Node* popup = PopupFrame(canvas, "PopupDaily");
    Image* card = Card(popup, "Card", kCentre, {0, 0}, {820, 1000}, style::kCard, 56);
    Title(card->node(), "Heading", "Daily gift", 88, style::kSun, kTop, {0, -50}, {700, 120});
    Image* disc = Fill(Box(card->node(), "Gift", kTop, {0, -200}, {260, 260})->node(), style::kAccent, 130);
    Icon(disc->node(), "Icon", icons::kGift, 160, glm::vec4(1), kCentre, {0, 0});
    // The amounts are plain text, here and on the two buttons below. They follow no value in the
    // code, so a change of the gift means editing all three strings.
    Text(card->node(), "Amount", "600 gold with a video\nor 200 for free", 44, style::kText, kTop, {0, -500},
         {700, 140});
    Button* watch = ChunkyButton(card->node(), "BtnWatchAds", "Get 600", icons::kVideo, style::kGo, style::kGoDark,
                                 kBottom, {0, 200}, {520, 140});
    Button* noThanks = ChunkyButton(card->node(), "BtnNoThank", "Take 200", 0, style::kSky, style::kSkyDark, kBottom,
                                    {0, 40}, {400, 130});
    Button* close = RoundButton(card->node(), "BtnClose", icons::kClose, style::kAccent, kTopRight, {-30, -30}, kMinTouch);
    auto* daily = popup->AddComponent<PopupDaily>();
    EscapePresses(popup, close);
    PopsIn(card->node());
    FitsOnScreen(card->node());
    daily->BtnWatchAds = Ref<Button>(watch);
    daily->BtnNoThank = Ref<Button>(noThanks);
    daily->BtnClose = Ref<Button>(close);
    // The material screen gets the popup's component, not its node. Each step of the lookup may
    // come up empty, and then the popup exists but that screen has no reference to it.
    if (Node* menus = scene.FindRoot("Menus"))
        if (Node* materials = menus->Find("PopupChooseMateralModel"))
            if (auto* screen = materials->GetComponent<PopupChooseMateralModel>())
                screen->popupDaily = Ref<PopupDaily>(daily);
}

}  // namespace

void ScreensBuilder::BuildOverlays(Scene& scene) {
    Node* canvas = scene.CreateRoot("Popups");
    // Canvases meant to stay beneath these popups need a sort order below 20.
    canvas->AddComponent<Canvas>()->sortOrder = 20;
    SettingsPopup(canvas, scene);
    UnlockPopup(canvas);
    DailyPopup(canvas, scene);
}

}  // namespace game
