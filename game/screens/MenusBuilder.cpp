// The menus canvas: the soft backdrop, the material screen, the two selection screens with their tiles, lists
// and native-ad slots, and the tips panel they share.
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ExitGhost.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiScreen.h"
#include "game/ads/NativeAdsUI.h"
#include "game/data/DisplayNames.h"
#include "game/data/ListTypeModels.h"
#include "game/gameplay/ProcessController.h"
#include "game/screens/ItemCatergory.h"
#include "game/screens/ListModel.h"
#include "game/screens/NativeSlotLook.h"
#include "game/screens/PopupChooseMateralModel.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/screens/PopupUITuT.h"
#include "game/screens/PrefabItemModel.h"
#include "game/screens/ScollViewController.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenStyle.h"
#include "game/screens/ScreensBuilder.h"
#include "game/screens/ShortCanvasScale.h"
#include "game/screens/UiMotion.h"

namespace game {
namespace {

using namespace engine;
using namespace kit;

// Shared by the model tiles, the grid cells that hold them and the native-ad slots between them,
// so a slot takes exactly one tile's place. Two columns and the 40-unit gap need 980 of the 1080
// units the top bar spans.
constexpr glm::vec2 kTile{470, 560};
constexpr float kListTop = 250.0f;  // below the top bar

// Builds one model tile and hands its parts to a PrefabItemModel, which is returned for the caller
// to drive. Both selection screens get this function as their prefabBgIcon. The model's name
// serves three times: as the node's name, as the key for its swatch colour and as the key for the
// displayed title.
PrefabItemModel* BuildTile(Node* parent, TypeModel type) {
    const std::string name(NameOf(type));
    const glm::vec4 swatch = style::SwatchFor(name);
    Image* card = Fill(Box(parent, name, kCentre, {0, 0}, kTile)->node(), style::kCard, 48, true);
    Node* tile = card->node();
    // The pictures sit on a soft tint of the model's colour, so the grey uncoloured look still reads as a picture.
    Image* backdrop = Fill(Box(tile, "Picture", kTop, {0, -24}, {422, 372})->node(), glm::mix(swatch, glm::vec4(1), 0.86f), 36);
    Node* picture = Box(backdrop->node(), "Frame", kCentre, {0, 0}, {380, 330})->node();
    // The plain and the coloured picture fill the same frame. The coloured one is created second
    // and so draws on top, which lets it cover the pale one from the bottom up as its fill amount
    // grows.
    Image* plain = Fill(Stretch(picture, "ImgIconDefault")->node(), glm::mix(swatch, glm::vec4(1), 0.72f), 30);
    Image* colour = Fill(Stretch(picture, "ImgIcon")->node(), swatch, 30);
    colour->type = ImageType::Filled;
    colour->fillMethod = FillMethod::Vertical;
    colour->fillOrigin = static_cast<int>(FillOrigin::Bottom);
    // Starts empty, so a new tile shows only the pale picture until the fill amount is raised.
    colour->SetFillAmount(0.0f);
    // While a model's pictures are missing, a few marbles stand for it.
    Node* standIn = Stretch(picture, "StandIn")->node();
    // The centres fall at x = -110, 0 and 110, which leaves 24 units between marbles 86 wide. The
    // corner radius of 43 is half the width and makes them round.
    for (int i = 0; i < 3; ++i)
        Fill(Box(standIn, "Marble" + std::to_string(i), kCentre, {-110.0f + 110.0f * i, 0}, {86, 86})->node(),
             glm::vec4(1, 1, 1, 0.55f), 43);
    Label* title = Text(tile, "TxtName", DisplayNames::Of(parent->world())->Model(name), 40, style::kText, kTop, {0, -404}, {420, 60});
    // Names come from the display-name table and vary in length, so the text is fitted to its box
    // instead of keeping a fixed size.
    title->bestFit = true;
    RectTransform* barRt = Box(tile, "Process", {0.0f, 0.0f}, {30, 62}, {300, 30});
    auto* process = barRt->node()->AddComponent<ProcessController>();
    BuildSegments(*process, barRt->node(), 300, 26, style::kGo, 34);
    Image* done = Fill(Box(tile, "ImgDone", kTopRight, {10, 10}, {110, 110})->node(), style::kGo, 55);
    Icon(done->node(), "Icon", icons::kCheck, 70, glm::vec4(1), kCentre, {0, 0});
    // The tick and the lock both start hidden. The item receives their nodes, not their images, so
    // showing one brings its icon along.
    done->node()->SetActive(false);
    Image* lock = Fill(Box(tile, "ImgLock", kTopLeft, {-10, 10}, {100, 100})->node(), style::kSun, 50);
    Icon(lock->node(), "Icon", icons::kLock, 60, glm::vec4(1), kCentre, {0, 0});
    lock->node()->SetActive(false);
    // The button sits on the card's own node, so the whole tile is the target and the press scale
    // shrinks everything on it together.
    auto* button = tile->AddComponent<Button>();
    button->pressScale = 0.95f;
    auto* item = tile->AddComponent<PrefabItemModel>();
    item->ProcessController = Ref<ProcessController>(process);
    item->TxtName = Ref<Label>(title);
    item->Button = Ref<Button>(button);
    item->ImgLock = Ref<Node>(lock->node());
    item->ImgIconDefault = Ref<Image>(plain);
    item->ImgIcon = Ref<Image>(colour);
    item->ImgDone = Ref<Node>(done->node());
    item->StandIn = Ref<Node>(standIn);
    return item;
}

// A native-ad card: the placeholder until the ad arrives, then the ad's icon, headline, advertiser and call
// to action under an "Ad" tag.
Node* NativeSlot(Node* parent, const std::string& name, glm::vec2 size) {
    // Builds the card with two layers stretched over the same area, Loading and Content, and gives
    // both to the NativeAdsUI that switches between them. `size` should match the grid cell the
    // slot will sit in, because the inner widths and offsets are worked out from it.
    Image* card = Fill(Box(parent, name, kCentre, {0, 0}, size)->node(), style::Rgb(255, 250, 240), 48, true);
    card->border = 0;
    // This component has to stay on the card's root node: ListModel::SetUpListPrefabAdsNative
    // recognises a slot by finding it on a direct child of the list's content.
    auto* ad = card->node()->AddComponent<NativeAdsUI>();
    Node* loading = Stretch(card->node(), "Loading")->node();
    Fill(Box(loading, "Badge", kTopLeft, {24, -24}, {90, 50})->node(), style::kSun, 14);
    Text(loading, "AdText", "Ad", 32, glm::vec4(1), kTopLeft, {24, -24}, {90, 50});
    // Two faces of the placeholder: dots bobbing under "Sponsored" while an ad may come, a quiet mosaic once
    // none will (a slot left saying "loading..." for good looked broken).
    Node* waiting = Stretch(loading, "Waiting")->node();
    Text(waiting, "Label", "Sponsored", 40, style::kSoftText, kCentre, {0, 40}, {size.x - 40, 60});
    // The dots stand at x = -50, 0 and 50 with phases 0, 0.18 and 0.36, so they bob one after
    // another and not in step.
    for (int i = 0; i < 3; ++i) {
        Image* dot = Fill(Box(waiting, "Dot" + std::to_string(i), kCentre, {-50.0f + 50.0f * i, -30}, {26, 26})->node(),
                          style::kSoftText, 13);
        auto* bob = dot->node()->AddComponent<UiMotion>();
        bob->kind = UiMotion::Kind::Bob;
        bob->amount = 10.0f;
        bob->period = 0.9f;
        bob->phase = 0.18f * float(i);
    }
    Node* resting = Stretch(loading, "Resting")->node();
    const glm::vec4 tints[3] = {style::kAccent, style::kSun, style::kSky};
    // The tint index is (row + col) % 3, so the rows read 0 1 2, 1 2 0 and 2 0 1: neighbours in a
    // row or column always differ. The names run from Dot0 to Dot8.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Fill(Box(resting, "Dot" + std::to_string(row * 3 + col), kCentre, {-70.0f + 70.0f * col, 90.0f - 70.0f * row},
                     {52, 52})->node(),
                 glm::vec4(glm::vec3(tints[(row + col) % 3]), 0.28f), 26);
    // The card begins with the waiting face; NativeSlotLook holds both nodes so that it can swap
    // them.
    resting->SetActive(false);
    auto* look = card->node()->AddComponent<NativeSlotLook>();
    look->slot = Ref<NativeAdsUI>(ad);
    look->waiting = Ref<Node>(waiting);
    look->resting = Ref<Node>(resting);
    ad->_loading = Ref<Node>(loading);

    Node* content = Stretch(card->node(), "Content")->node();
    Fill(Box(content, "Badge", kTopLeft, {24, -24}, {150, 50})->node(), style::kSun, 14);
    Text(content, "AdText", "Test ad", 30, glm::vec4(1), kTopLeft, {24, -24}, {150, 50});
    // The icon is a square of 55% of the card's width, and the texts below take their offsets from
    // it. On a card 470 wide it is 258.5 units and ends 342.5 below the top; the headline starts
    // at 352.5 and the advertiser at 408.5. Change the 0.55 in all three places together.
    Image* icon = Fill(Box(content, "AdIcon", kTop, {0, -84}, {size.x * 0.55f, size.x * 0.55f})->node(), glm::vec4(1));
    // Ad icons may not be square, so the picture keeps its proportions inside the square box.
    icon->preserveAspect = true;
    Image* choices = Fill(Box(content, "AdChoices", kTopRight, {-20, -24}, {44, 44})->node(), glm::vec4(0));
    Label* headline = Text(content, "AdHeadline", "", 40, style::kText, kTop, {0, -94 - size.x * 0.55f},
                           {size.x - 40, 56});
    headline->bestFit = true;
    Label* advertiser = Text(content, "AdAdvertiser", "", 28, style::kSoftText, kTop,
                             {0, -150 - size.x * 0.55f}, {size.x - 40, 40}, engine::TextAlign::MiddleCenter, false);
    Button* cta = ChunkyButton(content, "AdCallToAction", "Play", 0, style::kSky, style::Rgb(40, 120, 200), kBottom,
                               {0, 24}, {size.x * 0.7f, 90});
    // The visible button is 90 units high; the touch area is set apart from it, by the shared
    // minimum touch height, without changing the look.
    GrowHitArea(cta, {size.x * 0.7f, kMinTouch});
    ad->_content = Ref<Node>(content);
    ad->_icon = Ref<Image>(icon);
    ad->_adChoices = Ref<Image>(choices);
    ad->_adHeadline = Ref<Label>(headline);
    ad->_adAdvertiser = Ref<Label>(advertiser);
    // The path must match the child names ChunkyButton gives its parts. The result is used without
    // a null check, so renaming Face or Label there has to be followed here.
    ad->_adCallToAction = Ref<Label>(cta->node()->Find("Face/Label")->GetComponent<Label>());
    content->SetActive(false);
    // A new slot is hidden as a whole, apart from its hidden Content layer. In a model list it
    // appears when ListModel::CheckAddAdsNative activates it, so unused slots stay out of sight.
    card->node()->SetActive(false);
    return card->node();
}

// A slim rounded thumb in a faint track along the right edge of a scrolling view; it catches no touches, so
// a drag over it still scrolls the list.
Scrollbar* VerticalScrollbar(Node* view) {
    // The anchors pin the track to the right edge over the view's full height. The size is then
    // relative to that height: 14 wide and 80 shorter, which the centred pivot splits into 40 free
    // units at each end, and the whole track sits 12 units in from the edge.
    RectTransform* track = Stretch(view, "ScrollbarVertical");
    track->anchorMin = {1, 0};
    track->anchorMax = {1, 1};
    track->pivot = {1, 0.5f};
    track->sizeDelta = {14, -80};
    track->SetAnchoredPosition({-12, 0});
    Fill(track->node(), glm::vec4(glm::vec3(style::kCardShade), 0.6f), 7);
    RectTransform* thumb = Stretch(track->node(), "Handle");
    Fill(thumb->node(), glm::vec4(glm::vec3(style::kSoftText), 0.85f), 7);
    auto* bar = track->node()->AddComponent<Scrollbar>();
    bar->handleRect = thumb;
    return bar;
}

// A scrolling grid of tiles filling `parent` below its top bar; returns the grid content.
RectTransform* ScrollGrid(Node* parent, ScrollView** scrollOut, glm::vec2 cell) {
    // The view's node owns the mask, the scroll view and the scrollbar, while the returned content
    // node owns the grid and is where tiles must be added. `scrollOut` is written without a check,
    // so callers have to pass a real pointer.
    RectTransform* view = Stretch(parent, "ScrollView");
    view->Stretch({0, 0}, {0, kListTop});
    // The fill is fully transparent: it adds nothing to see, but gives the view a surface of its
    // own for drags that begin between tiles.
    Fill(view->node(), glm::vec4(0), 0, true);
    // Tiles scrolled past the view's edge are clipped here; otherwise they would show through
    // behind the top bar.
    view->node()->AddComponent<RectMask>();
    auto* scroll = view->node()->AddComponent<ScrollView>();
    RectTransform* content = view->node()->CreateChild("Content")->AddComponent<RectTransform>();
    // The content spans the view's width and hangs from its top edge with the pivot at the top, so
    // added rows extend it downwards and the first row stays put. The height of 100 is just a
    // starting value that the ContentSizeFitter below replaces.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 100};
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->node()->AddComponent<GridLayout>();
    grid->cellSize = cell;
    grid->spacing = {40, 40};
    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAlign::UpperCenter;
    grid->padding = {40, 40, 30, 220};
    content->node()->AddComponent<ContentSizeFitter>();
    scroll->content = content;
    // The scrollbar is created after the content, so the thumb draws over the tiles.
    scroll->verticalScrollbar = VerticalScrollbar(view->node());
    view->node()->AddComponent<ScollViewController>();
    *scrollOut = scroll;
    return content;
}

// Both button pointers are optional: passing null leaves that button out, as the ball screen's
// list page does for the tip. The title's 640 units in a bar of 1080 leave 220 on each side for
// the round buttons.
Node* TopBar(Node* parent, const std::string& title, Button** back, Button** tip) {
    Node* bar = Box(parent, "TopBar", kTop, {0, 0}, {1080, kListTop})->node();
    if (back) *back = RoundButton(bar, "BtnBack", icons::kChevronLeft, style::kAccent, kTopLeft, {40, -70});
    if (tip) *tip = RoundButton(bar, "BtnTip", icons::kHelp, style::kSky, kTopRight, {-40, -70});
    Title(bar, "Title", title, 84, style::kAccent, kTop, {0, -78}, {640, 120});
    return bar;
}

// Builds one big choice button with a title, a caption and a row of five sample pieces, round for
// balls and square for bricks. `face` also decides which colour is left out of the row.
Button* MaterialCard(Node* parent, const char* name, const char* title, const char* caption, glm::vec4 face,
                     glm::vec4 base, float y, bool balls) {
    Button* b = ChunkyButton(parent, name, "", 0, face, base, kCentre, {0, y}, {860, 460});
    Node* faceNode = b->node()->Find("Face");
    Title(faceNode, "Title", title, 88, base, {0.5f, 0.5f}, {0, 110}, {760, 120});
    Text(faceNode, "Caption", caption, 40, glm::vec4(1, 1, 1, 0.92f), kCentre, {0, 20}, {760, 70});
    // Five colours other than the face's own: a piece of the face's colour would vanish into it.
    const glm::vec4 palette[] = {style::kAccent, style::kSun, style::kGo, style::kSky, style::kPlum, style::kCard};
    std::vector<glm::vec4> colours;
    // Walks all six palette entries, starting at the third for bricks so the two cards differ. The
    // sky-blue ball card gets accent, sun, go, plum and card; the accent brick card gets go, sky,
    // plum, card and sun. The loop below indexes five colours, so at most one palette entry may
    // equal the face; the cap covers a face that matches none.
    for (int k = 0; k < 6; ++k) {
        const glm::vec4 c = palette[(k + (balls ? 0 : 2)) % 6];
        if (c != face && colours.size() < 5) colours.push_back(c);
    }
    for (int i = 0; i < 5; ++i) {
        // The pieces sit at x from -260 to 260 in steps of 130, leaving 26 units between them. A
        // radius of 52 on a 104 square gives a ball, and 16 gives a brick with rounded corners.
        const glm::vec2 at{-260.0f + 130.0f * i, -110};
        Image* piece = Fill(Box(faceNode, "Piece" + std::to_string(i), kCentre, at, {104, 104})->node(),
                            colours[static_cast<std::size_t>(i)], balls ? 52.0f : 16.0f);
        if (balls) {
            // The anchor at 30% across and 70% up puts the highlight on the ball's upper left,
            // while a brick's stud is centred.
            Fill(Box(piece->node(), "Shine", {0.3f, 0.7f}, {0, 0}, {32, 32})->node(), glm::vec4(1, 1, 1, 0.6f), 16);
        } else {
            Fill(Box(piece->node(), "Stud", kCentre, {0, 0}, {52, 52})->node(), glm::vec4(1, 1, 1, 0.35f), 26);
        }
    }
    return b;
}

}  // namespace

// Fills in a scene that already has the Menus root. The three Popup nodes below it must exist and
// carry their screen components, because they are looked up by name and used unchecked; with no
// Menus root nothing is built. The shared tips and hand come first, since the screens take
// references to them.
void ScreensBuilder::BuildMenus(Scene& scene) {
    Node* menus = scene.FindRoot("Menus");
    if (!menus) return;
    Node* backdrop = Stretch(menus, "BgPopupChooseModel")->node();
    // The screens are already children of Menus, so the backdrop has to move to the front of the
    // child order to draw behind them.
    backdrop->SetAsFirstSibling();
    Fill(backdrop, style::kBackdrop, 0, true);
    backdrop->AddComponent<ExitGhost>();   // fades out with the menu screen when a model opens
    // A radius of 800 on a 1600 square makes a circle. It is raised 500 units past the top edge,
    // so only its lower part lights the screen, with a softened rim.
    Fill(Box(backdrop, "Glow", kTop, {0, 500}, {1600, 1600})->node(), style::kBackdropTop, 800)->softness = 260;
    if (Node* ui = scene.FindRoot("PopupUIGamePlay"))
        if (auto* screen = ui->GetComponent<PopupUIGamePlay>()) screen->imgBGPopupChooseModel = Ref<Node>(backdrop);

    // The lists the screens offer and the native-ad slots their layouts hold, as authored for them.
    std::shared_ptr<const ListTypeModels> authored =
        scene.world().hasResources() ? ListTypeModels::Load(scene.world().resources()) : std::make_shared<ListTypeModels>();
    // A copy, because the PrefabListModel callback below captures it and runs after this function
    // has returned. Without resources the counts are the defaults of an empty ListTypeModels.
    const ListTypeModels::NativeAdSlots slots = authored->nativeAdSlots;
    PopupUITuT* tips = BuildTips(menus, "PopupUITuTMenu");
    Node* hand = HandPointer(menus, "TutClick");

    // --- the material screen ---
    Node* materialsNode = menus->Find("PopupChooseMateralModel");
    auto* materials = materialsNode->GetComponent<PopupChooseMateralModel>();
    materialsNode->AddComponent<RectTransform>()->Stretch();
    materialsNode->AddComponent<UiScreen>();
    Label* heading = Title(materialsNode, "Title", "Mosaic 3D", 140, style::kAccent, kTop, {0, -190}, {900, 180});
    Label* subtitle =
        Text(materialsNode, "Subtitle", "What shall we build today?", 50, style::kText, kTop, {0, -370}, {900, 80});
    // The cards are 460 high with centres at 160 and -380, so 80 units stay free between them.
    Button* ballButton = MaterialCard(materialsNode, "BtnMagnetBall", "Magnet Balls", "Flags, fruits, emoji & more",
                                      style::kSky, style::kSkyDark, 160, true);
    Button* brickButton = MaterialCard(materialsNode, "BtnMagnetBrick", "Bricks", "Build it brick by brick",
                                       style::kAccent, style::kAccentDark, -380, false);
    // Only the heading, the subtitle and the two cards go into the column. The round tutorial
    // button is pinned to the corner and is left out.
    auto* column = materialsNode->AddComponent<ShortCanvasScale>();
    for (Node* n : {heading->node(), subtitle->node(), ballButton->node(), brickButton->node()})
        column->column.emplace_back(n);
    Button* tutorial = RoundButton(materialsNode, "BtnTutorial", icons::kHelp, style::kSky, kTopRight, {-40, -40});
    materials->BtnMagnetBall = Ref<Button>(ballButton);
    materials->BtnMagnetBrick = Ref<Button>(brickButton);
    materials->BtnTutorial = Ref<Button>(tutorial);
    materials->popupTuT = Ref<PopupUITuT>(tips);

    // --- the ball screen ---
    Node* ballNode = menus->Find("PopupChooseModelBall");
    auto* ball = ballNode->GetComponent<PopupChooseModelBall>();
    ballNode->AddComponent<RectTransform>()->Stretch();
    ballNode->AddComponent<UiScreen>();
    // The ball screen has two pages on one node: this category grid, and the UIShowListModel page
    // for a category's models. Each has its own top bar and back button.
    Node* theme = Stretch(ballNode, "UITheme")->node();
    Button* back = nullptr;
    Button* tip = nullptr;
    TopBar(theme, "Magnet Balls", &back, &tip);
    ScrollView* gridScroll = nullptr;
    RectTransform* grid = ScrollGrid(theme, &gridScroll, {470, 470});
    // The first slot is named without a number and the next ones NativeAdGrid1, NativeAdGrid2 and
    // so on. They have the size of the category tiles, 470 by 470, so they fit the same cells.
    for (int i = 0; i < slots.PopupChooseModelBall; ++i)
        ball->ListPrefabAdsnative.emplace_back(
            NativeSlot(grid->node(), i == 0 ? "NativeAdGrid" : "NativeAdGrid" + std::to_string(i), {470, 470}));
    ball->ListTypeModelsBall = authored->ListTypeModelsBall;
    Node* lists = Stretch(ballNode, "UIShowListModel")->node();
    Button* backToGrid = nullptr;
    // The title is left empty because each list made by PrefabListModel brings its category's
    // name, at the same place and size as a top bar's title. This page has no tip button.
    TopBar(lists, "", &backToGrid, nullptr)->SetAsLastSibling();
    // TopBar names every back button BtnBack; the new name tells this one from the grid page's.
    backToGrid->node()->SetName("BtnBackUIListModel");
    lists->SetActive(false);
    ball->UITheme = Ref<Node>(theme);
    ball->UIShowListModel = Ref<Node>(lists);
    ball->BtnBackUIListModel = Ref<Button>(backToGrid);
    ball->BtnBack = Ref<Button>(back);
    // Escape is tied to each page separately: the grid page's goes to the screen's back button,
    // and the list page's to the button that returns to the grid.
    EscapePresses(theme, back);
    PopsIn(theme, false);
    EscapePresses(lists, backToGrid);
    ball->BtnTip = Ref<Button>(tip);
    ball->transformsConten = Ref<RectTransform>(grid);
    ball->myScrollRect = Ref<ScrollView>(gridScroll);
    // Makes a category's list when called, with its title, scrolling grid and hidden ad slots. The
    // slots are put into ListPrefabAdsnative here as they are created, in the order ListModel uses
    // them up.
    ball->PrefabListModel = [slots](Node* parent, TypeCatergory category) {
        Node* listNode = Stretch(parent, std::string(NameOf(category)) + "List")->node();
        Title(listNode, "Title", DisplayNames::Of(parent->world())->Category(NameOf(category)), 84, style::kAccent, kTop,
              {0, -78}, {640, 120});
        ScrollView* scroll = nullptr;
        RectTransform* content = ScrollGrid(listNode, &scroll, kTile);
        auto* list = listNode->AddComponent<ListModel>();
        list->Content = Ref<RectTransform>(content);
        list->myScrollRect = Ref<ScrollView>(scroll);
        // The slots are children of the same content node as the tiles, which is what lets
        // ListModel place one by moving it to the end of the child order.
        for (int i = 0; i < slots.ListModel; ++i)
            list->ListPrefabAdsnative.emplace_back(NativeSlot(content->node(), "NativeAd" + std::to_string(i), kTile));
        return list;
    };
    ball->PrefabItemCaterGory = [](Node* parent, TypeCatergory category) {
        const std::string name(NameOf(category));
        // The suffix gives a category its own swatch key, so it can't share one with a model of
        // the same name.
        const glm::vec4 swatch = style::SwatchFor(name + "Category");
        Image* card = Fill(Box(parent, name, kCentre, {0, 0}, {470, 470})->node(), style::kCard, 56, true);
        Image* disc = Fill(Box(card->node(), "Icon", kCentre, {0, 50}, {300, 300})->node(), swatch, 150);
        // Static, so the map is built on the first call and reused for every later tile. A
        // category without an entry gets the star, the same glyph as Flag.
        static const std::map<TypeCatergory, uint32_t> kIcons = {{TypeCatergory::Flag, icons::kStar},
                                                                 {TypeCatergory::Fruit, icons::kHeart},
                                                                 {TypeCatergory::Emoji, icons::kThumbUp},
                                                                 {TypeCatergory::Trafic, icons::kCube}};
        auto icon = kIcons.find(category);
        Label* glyph = Icon(disc->node(), "Glyph", icon == kIcons.end() ? icons::kStar : icon->second, 170, glm::vec4(1),
                            kCentre, {0, 0});
        Label* label = Text(card->node(), "TxtName", DisplayNames::Of(parent->world())->Category(name), 62, style::kText, kBottom, {0, 40}, {420, 90});
        auto* button = card->node()->AddComponent<Button>();
        button->pressScale = 0.95f;
        auto* item = card->node()->AddComponent<ItemCatergory>();
        item->_imageIcon = Ref<Image>(disc);
        item->txtName = Ref<Label>(label);
        item->btnOnClick = Ref<Button>(button);
        item->standIn = Ref<Node>(glyph->node());
        return item;
    };

    // --- the brick screen ---
    Node* brickNode = menus->Find("PopupChooseModelBrick");
    auto* brick = brickNode->GetComponent<PopupChooseModelBrick>();
    brickNode->AddComponent<RectTransform>()->Stretch();
    brickNode->AddComponent<UiScreen>();
    Button* brickBack = nullptr;
    Button* brickTip = nullptr;
    TopBar(brickNode, "Bricks", &brickBack, &brickTip);
    ScrollView* brickScroll = nullptr;
    RectTransform* brickGrid = ScrollGrid(brickNode, &brickScroll, kTile);
    brick->BtnBack = Ref<Button>(brickBack);
    // This screen has a single page, so Escape and the pop-in go on the screen's own node and not
    // on an inner page.
    EscapePresses(brickNode, brickBack);
    PopsIn(brickNode, false);
    brick->BtnTip = Ref<Button>(brickTip);
    brick->transformsConten = Ref<RectTransform>(brickGrid);
    brick->myScrollRect = Ref<ScrollView>(brickScroll);
    brick->ListTypeModelsBrick = authored->ListTypeModelsBrick;
    for (int i = 0; i < slots.PopupChooseModelBrick; ++i)
        brick->ListPrefabAdsnative.emplace_back(NativeSlot(brickGrid->node(), "NativeAd" + std::to_string(i), kTile));

    // The casts give both pointers the common base type, which the braced list needs to loop over
    // them. Both screens share one tips panel, one hand and the way back to the material screen,
    // so a change to any of these shows on both.
    for (PopupChooseModelShared* screen : {static_cast<PopupChooseModelShared*>(ball), static_cast<PopupChooseModelShared*>(brick)}) {
        screen->prefabBgIcon = BuildTile;
        screen->popupTuT = Ref<PopupUITuT>(tips);
        screen->TutClick = Ref<Node>(hand);
        screen->PopupChooseMateralModel = Ref<PopupChooseMateralModel>(materials);
    }
    // Popups draw over the screens.
    tips->node()->SetAsLastSibling();
    // The hand is moved after the tips, so it ends up last and draws over them too.
    hand->SetAsLastSibling();
}

}  // namespace game
