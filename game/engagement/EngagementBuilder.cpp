// The panel's button is the only thing on it that takes a touch; the rest of the screen is blocked by the
// dimmed backdrop, which stands for the click blocker over native ads too.
#include "game/engagement/EngagementBuilder.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/engagement/NotificationConfig.h"
#include "game/engagement/NotificationHelper.h"
#include "game/engagement/NotificationManager.h"
#include "game/engagement/PanelNoInternet.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenStyle.h"

namespace game {
namespace {

using namespace engine;
using namespace kit;

// The panel component sits on the root, and only its two children, blocker and content, are
// switched on and off. Hiding the panel therefore never deactivates the node whose component runs
// the per-frame connection check.
void BuildNoInternet(Scene& scene) {
    Node* root = scene.CreateRoot("NoInternet");
    root->AddComponent<Canvas>()->sortOrder = EngagementBuilder::kNoInternetSortOrder;
    auto* panel = root->AddComponent<PanelNoInternet>();
    Node* blocker = Stretch(root, "ImageBlockClickAdsNative")->node();
    Fill(blocker, style::Rgb(40, 20, 40, 0.6f), 0, true);
    blocker->SetActive(false);
    Node* content = Stretch(root, "PanelNoInternet")->node();
    content->AddComponent<UiScreen>();
    Image* card = Card(content, "Card", kCentre, {0, 0}, {900, 960}, style::kCard, 64);
    Icon(card->node(), "IconNoWifi", icons::kClose, 200, style::kAccent, kTop, {0, -60});
    Title(card->node(), "Heading", "No connection", 84, style::kAccent, kTop, {0, -300}, {800, 120});
    Text(card->node(), "TxtBody", "The game needs the internet. It goes on by itself as soon as you are back online.",
         44, style::kText, kTop, {0, -440}, {780, 180}, TextAlign::MiddleCenter, false);
    Label* howTo = Text(card->node(), "TxtHowTo",
                        "Open your system's network settings and join a Wi-Fi network or plug in a cable.", 38,
                        style::kSoftText, kBottom, {0, 220}, {780, 130}, TextAlign::MiddleCenter, false);
    // Stays hidden until PanelNoInternet::OnBtnOkClicked fails to open the settings.
    howTo->node()->SetActive(false);
    Button* ok = ChunkyButton(card->node(), "BtnOkNoInternet", "Settings", icons::kSettings, style::kSky,
                              style::kSkyDark, kBottom, {0, 60}, {520, 140});
    // Blocker and content both start inactive to agree with the panel's initial `_isShow` of
    // false: Update calls OnHide only after an OnShow, so a child left active here would stay up
    // while the network is reachable.
    content->SetActive(false);
    // PanelNoInternet::Awake subscribes to `_btnOk` only if it is already set, so these references
    // have to be in place before Awake runs; otherwise the button would do nothing.
    panel->_content = Ref<Node>(content);
    panel->ImageBlockClickAdsNative = Ref<Node>(blocker);
    panel->_btnOk = Ref<Button>(ok);
    panel->_txtHowTo = Ref<Label>(howTo);
}

}  // namespace

// The helper and the manager share one node. The manager's Start finds the helper through
// NotificationHelper::Instance(), which is filled by the helper's Awake, so the helper has to be
// awake before the manager starts.
void EngagementBuilder::Build(Scene& scene) {
    Node* reminders = scene.CreateRoot("Notifications");
    reminders->AddComponent<NotificationHelper>();
    auto* manager = reminders->AddComponent<NotificationManager>();
    World& world = scene.world();
    // Without resources the manager gets an empty config, not a null one. Its SendNotification
    // treats both alike: it logs an error for each reminder and schedules none.
    manager->_data = world.hasResources() ? NotificationConfig::Load(world.resources())
                                          : NotificationConfig::FromContents({});
    BuildNoInternet(scene);
}

}  // namespace game
