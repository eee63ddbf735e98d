// The overlay is one canvas in the persistent scene, sorted above every screen, built on first use; the
// full-screen ad is one reusable node, each placed view a node of its own. Placed views convert their
// density-independent geometry to canvas units each time they move: pixels = dp x density, units = pixels x
// canvas units per screen pixel.
#include "sdk/adnetwork/TestAdViews.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EscapeTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/common/TestUiKit.h"

namespace sdk {
namespace {

using namespace kit;

using engine::Button;
using engine::Image;
using engine::Label;
using engine::Node;
using engine::RectTransform;

constexpr int kOverlaySortOrder = 900;  // above every screen and popup of the game
std::string KindText(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
        case AdFormat::AdmobRewarded:
            return "Rewarded video";
        case AdFormat::AppOpen:
            return "App open ad";   // it also shows on a first run, where "welcome back" read wrongly
        default:
            return "Interstitial";
    }
}

std::string ViewName(AdFormat format) {
    switch (format) {
        case AdFormat::Mrec:
            return "TestAdMrec";
        case AdFormat::Collapsible:
            return "TestAdCollapsible";
        default:
            return "TestAdBanner";
    }
}

}  // namespace

TestAdViews::TestAdViews(AdNetwork& network) : network_(network) {}
TestAdViews::~TestAdViews() = default;

void TestAdViews::Forget() {
    overlay_ = {};
    full_ = FullScreen{};
    placed_.clear();
}

Node* TestAdViews::overlay() {
    if (Node* existing = overlay_.get()) return existing;
    engine::World* world = network_.world();
    if (!world) return nullptr;
    Node* root = world->scenes().persistentScene().CreateRoot("TestAds");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortOrder = kOverlaySortOrder;
    overlay_ = engine::Ref<Node>(root);
    return root;
}

float TestAdViews::pixelsPerDp() const {
    engine::World* world = network_.world();
    return world && world->hasPlatform() ? world->platform().dpi() / 160.0f : 1.0f;
}

float TestAdViews::unitsPerPixel() const {
    engine::World* world = network_.world();
    const float screenWidth = world && world->hasPlatform() ? float(world->platform().screenSize().x) : 1080.0f;
    const Node* overlay = overlay_.get();
    const auto* canvas = overlay ? overlay->GetComponent<engine::Canvas>() : nullptr;
    const float canvasWidth = canvas ? canvas->canvasSize().x : 1080.0f;
    return screenWidth > 0.0f ? canvasWidth / screenWidth : 1.0f;
}

// ---- full screen

void TestAdViews::BuildFullScreen() {
    Node* overlay = this->overlay();
    if (!overlay) return;
    auto* rootRt = overlay->CreateChild("TestAdFullScreen")->AddComponent<RectTransform>();
    rootRt->Stretch();
    Node* root = rootRt->node();
    // Opaque, as a full-screen ad is: the screen below (a loading text, a popup) no longer shows through it. It
    // takes every touch meant for the game below.
    Paint(root, {0.06f, 0.07f, 0.12f, 1.0f}, 0.0f, true);
    Badge(root, 1.6f);
    Write(root, "TestAdKind", "Interstitial", 48, {0.8f, 0.85f, 1.0f, 1.0f}, {0.5f, 1}, {0, -170}, {900, 70});
    Node* card = At(root, "TestAdCard", {0.5f, 0.5f}, {0, 80}, {860, 1000})->node();
    Paint(card, {0.98f, 0.96f, 0.92f, 1.0f}, 48);
    auto* picture = Paint(At(card, "TestAdPicture", {0.5f, 1}, {0, -60}, {680, 680})->node(), kWhite);
    picture->preserveAspect = true;
    Write(card, "TestAdHeadline", "", 64, kInk, {0.5f, 0}, {0, 170}, {800, 90});
    Write(card, "TestAdAdvertiser", "Mosaic 3D - colour it in 3D", 34, {0.4f, 0.4f, 0.45f, 1}, {0.5f, 0}, {0, 110},
          {800, 50});
    ActionButton(root, "TestAdCallToAction", "Colour it now", {0.5f, 0}, {0, 230}, {640, 140}, kAction);
    Button* close = ActionButton(root, "TestAdClose", "Close", {1, 1}, {-30, -40}, {220, 126}, kQuiet);
    // Escape does what the close does, once the close shows (until then the press is swallowed here).
    root->AddComponent<engine::EscapeTarget>()->control = engine::Ref<Button>(close);
    Label* countdown = Write(root, "TestAdCountdown", "", 44, kBadge, {0.5f, 0}, {0, 120}, {900, 70});

    full_.root = engine::Ref<Node>(root);
    full_.close = engine::Ref<Node>(close->node());
    full_.closeText = engine::Ref<Label>(close->node()->Find("TestAdCloseText")->GetComponent<Label>());
    full_.countdown = engine::Ref<Label>(countdown);
    close->onClick.Subscribe([this] { CloseFullScreen(); });
    root->Find("TestAdCallToAction")->GetComponent<Button>()->onClick.Subscribe([this] {
        if (full_.open && full_.handlers.clicked) full_.handlers.clicked();
    });
    root->SetActive(false);
}

void TestAdViews::ShowFullScreen(AdFormat format, const HouseAd& ad, FullScreenHandlers handlers) {
    if (!full_.root) BuildFullScreen();
    Node* root = full_.root.get();
    if (!root) return;
    full_.format = format;
    full_.handlers = std::move(handlers);
    full_.opened = network_.realNow();
    full_.rewarded = false;
    full_.open = true;
    root->Find("TestAdKind")->GetComponent<Label>()->text = KindText(format);
    root->Find("TestAdCard/TestAdHeadline")->GetComponent<Label>()->text = ad.name;
    root->Find("TestAdCard/TestAdPicture")->GetComponent<Image>()->sprite = ad.picture;
    const bool video = format == AdFormat::Rewarded || format == AdFormat::AdmobRewarded;
    full_.close->SetActive(video || network_.closeDelay() <= 0.0);
    full_.closeText->text = video ? "Skip" : "Close";
    full_.countdown->text = "";
    root->SetAsLastSibling();
    root->SetActive(true);
    Tick(full_.opened);
}

bool TestAdViews::fullScreenOpen() const { return full_.open; }

void TestAdViews::CloseFullScreen() {
    if (!full_.open) return;
    full_.open = false;
    if (Node* root = full_.root.get()) root->SetActive(false);
    FullScreenHandlers handlers = std::move(full_.handlers);
    full_.handlers = {};
    if (handlers.closed) handlers.closed();
}

// ---- placed views

Node* TestAdViews::BuildPlacedNode(AdFormat format, ViewId id) {
    Node* overlay = this->overlay();
    if (!overlay) return nullptr;
    const std::string name = ViewName(format);
    auto* rt = overlay->CreateChild(name)->AddComponent<RectTransform>();
    rt->Place({0, 1}, {0, 0}, {100, 100}, {0, 1});
    Node* root = rt->node();
    Paint(root, {0.98f, 0.96f, 0.92f, 1.0f}, format == AdFormat::Mrec ? 24.0f : 0.0f, true);
    auto* picture = Paint(At(root, "TestAdPicture", {0, 0.5f}, {0, 0}, {10, 10})->node(), kWhite);
    picture->preserveAspect = true;
    Write(root, "TestAdHeadline", "", 40, kInk, {0, 0.5f}, {0, 0}, {10, 10});
    ActionButton(root, name + "Cta", "Play", {1, 0.5f}, {0, 0}, {10, 10}, kAction)->onClick.Subscribe([this, id] {
        auto it = placed_.find(id);
        if (it != placed_.end() && it->second.visible && it->second.onClick) it->second.onClick();
    });
    if (format == AdFormat::Collapsible) {
        ActionButton(root, "TestAdCollapse", "v", {1, 1}, {0, 0}, {10, 10}, kQuiet)
            ->onClick.Subscribe([this, id] {
                auto it = placed_.find(id);
                if (it != placed_.end()) Collapse(it->second);
            });
    }
    Badge(root, 0.8f);
    root->SetActive(false);
    return root;
}

TestAdViews::ViewId TestAdViews::CreatePlaced(AdFormat format, glm::vec2 sizeDp) {
    const ViewId id = nextId_++;
    Placed view;
    view.format = format;
    view.sizeDp = sizeDp;
    view.expandDp = format == AdFormat::Collapsible ? 200.0f : 0.0f;
    view.root = engine::Ref<Node>(BuildPlacedNode(format, id));
    placed_[id] = std::move(view);
    PlaceNamed(id, format == AdFormat::Mrec ? AdViewPosition::Centered : AdViewPosition::BottomCenter);
    return id;
}

void TestAdViews::SetContent(ViewId id, const HouseAd& ad) {
    auto it = placed_.find(id);
    if (it == placed_.end()) return;
    it->second.adName = ad.name;
    if (Node* root = it->second.root.get()) {
        root->Find("TestAdHeadline")->GetComponent<Label>()->text = ad.name;
        root->Find("TestAdPicture")->GetComponent<Image>()->sprite = ad.picture;
    }
}

void TestAdViews::PlaceNamed(ViewId id, AdViewPosition position) {
    auto it = placed_.find(id);
    if (it == placed_.end()) return;
    // The free space around the view, in dp, split by the named position.
    engine::World* world = network_.world();
    const glm::vec2 screenPx =
        world && world->hasPlatform() ? glm::vec2(world->platform().screenSize()) : glm::vec2(1080, 1920);
    const glm::vec2 screenDp = screenPx / pixelsPerDp();
    const glm::vec2 free = glm::max(screenDp - it->second.sizeDp, glm::vec2(0.0f));
    glm::vec2 f{0.5f, 0.5f};
    switch (position) {
        case AdViewPosition::TopLeft: f = {0, 0}; break;
        case AdViewPosition::TopCenter: f = {0.5f, 0}; break;
        case AdViewPosition::TopRight: f = {1, 0}; break;
        case AdViewPosition::Centered: f = {0.5f, 0.5f}; break;
        case AdViewPosition::CenterLeft: f = {0, 0.5f}; break;
        case AdViewPosition::CenterRight: f = {1, 0.5f}; break;
        case AdViewPosition::BottomLeft: f = {0, 1}; break;
        case AdViewPosition::BottomCenter: f = {0.5f, 1}; break;
        case AdViewPosition::BottomRight: f = {1, 1}; break;
    }
    PlaceAt(it->second, free * f);
    it->second.named = position;
}

void TestAdViews::PlaceDp(ViewId id, glm::vec2 topLeftDp) {
    auto it = placed_.find(id);
    if (it == placed_.end()) return;
    it->second.named.reset();
    PlaceAt(it->second, topLeftDp);
}

void TestAdViews::PlaceAt(Placed& view, glm::vec2 topLeftDp) {
    Node* root = view.root.get();
    if (!root) return;
    auto* rt = RectTransform::Of(root);
    const float k = pixelsPerDp() * unitsPerPixel();
    rt->SetAnchoredPosition({topLeftDp.x * k, -topLeftDp.y * k});
    view.laidOutExtra = 0.0f;   // the position given is the top of the closed view
    Layout(view);
}

void TestAdViews::SetWidthDp(ViewId id, float widthDp) {
    auto it = placed_.find(id);
    if (it == placed_.end() || widthDp <= 0.0f) return;
    it->second.sizeDp.x = widthDp;
    // A view placed by name stays there as it widens (a bottom-centred banner made as wide as the screen kept
    // its narrow left edge and ran off the right, its call to action cut).
    if (it->second.named) PlaceNamed(id, *it->second.named);
    else Layout(it->second);
}

void TestAdViews::Layout(Placed& view) {
    Node* root = view.root.get();
    if (!root) return;
    const float k = pixelsPerDp() * unitsPerPixel();
    const float extra = view.expanded ? view.expandDp : 0.0f;
    const glm::vec2 size = glm::vec2(view.sizeDp.x, view.sizeDp.y + extra) * k;
    auto* rt = RectTransform::Of(root);
    // A banner grows upwards from its bottom edge when it opens large, and shrinks back onto the same edge: the
    // bottom is found from the height as last laid out (a collapsed banner used to keep its open top edge and
    // float over the screen, covering buttons).
    const glm::vec2 topLeft = rt->anchoredPosition();
    const float bottom = topLeft.y - view.sizeDp.y * k - view.laidOutExtra;
    rt->Place({0, 1}, {topLeft.x, bottom + size.y}, size, {0, 1});
    view.laidOutExtra = extra * k;
    const float pad = std::min(size.x, size.y) * 0.08f;
    const bool tall = size.y > size.x * 0.5f;
    const float pictureSide = std::min(tall ? size.y * 0.55f : size.y - 2 * pad, 320.0f);
    auto* picture = RectTransform::Of(root->Find("TestAdPicture"));
    auto* headline = RectTransform::Of(root->Find("TestAdHeadline"));
    auto* cta = RectTransform::Of(root->Find(ViewName(view.format) + "Cta"));
    if (tall) {
        picture->Place({0.5f, 1}, {0, -pad * 2.5f}, {pictureSide * 0.8f, pictureSide * 0.8f}, {0.5f, 1});
        headline->Place({0.5f, 0}, {0, size.y * 0.22f}, {size.x - 2 * pad, size.y * 0.12f}, {0.5f, 0});
        cta->Place({0.5f, 0}, {0, pad}, {size.x * 0.6f, size.y * 0.14f}, {0.5f, 0});
    } else {
        picture->Place({0, 0.5f}, {pad, 0}, {pictureSide, pictureSide}, {0, 0.5f});
        headline->Place({0, 0.5f}, {pad * 2 + pictureSide, 0}, {size.x * 0.5f, size.y * 0.6f}, {0, 0.5f});
        cta->Place({1, 0.5f}, {-pad, 0}, {size.x * 0.22f, std::min(size.y * 0.66f, 120.0f)}, {1, 0.5f});
    }
    // Captions follow their boxes, which were created small and grow with the view.
    headline->node()->GetComponent<Label>()->fontSize = std::min(headline->size().y * 0.7f, 56.0f);
    cta->node()->Find(ViewName(view.format) + "CtaText")->GetComponent<Label>()->fontSize = cta->size().y * 0.45f;
    RectTransform::Of(cta->node()->Find(ViewName(view.format) + "CtaText"))->SetSize(cta->size() * 0.9f);
    if (Node* collapse = root->Find("TestAdCollapse")) {
        collapse->SetActive(view.expanded);
        const glm::vec2 button{size.y * 0.25f, size.y * 0.2f};
        RectTransform::Of(collapse)->Place({1, 1}, {-pad, -pad}, button, {1, 1});
        // Its sign is sized with it, as the call to action's text is: built at 10 units it was too small to see.
        if (Node* sign = collapse->Find("TestAdCollapseText")) {
            sign->GetComponent<Label>()->fontSize = button.y * 0.7f;
            RectTransform::Of(sign)->SetSize(button * 0.9f);
        }
    }
}

void TestAdViews::SetVisible(ViewId id, bool visible) {
    auto it = placed_.find(id);
    if (it == placed_.end()) return;
    Placed& view = it->second;
    if (visible && !view.visible) {
        view.shownAt = network_.realNow();
        // A collapsible banner opens large the first time it shows, unless one did so less than the network's
        // reopen time ago: every reload would otherwise throw it over the screen again. A reopen time of 0
        // lifts the limit: it opens large at every showing (benchmarks time each opening).
        const double reopen = network_.reopenSeconds();
        const bool mayOpen = reopen <= 0.0 || (!view.everShown && (lastOpenedLarge_ < 0.0 ||
                                                                   view.shownAt - lastOpenedLarge_ >= reopen));
        view.everShown = true;
        view.expanded = view.expandDp > 0.0f && mayOpen;
        if (view.expanded) lastOpenedLarge_ = view.shownAt;
        Layout(view);
    }
    view.visible = visible;
    if (Node* root = view.root.get()) {
        root->SetActive(visible);
        if (visible) root->SetAsLastSibling();
    }
    // A banner that comes while a full-screen ad is up goes under it, never over its picture and buttons.
    if (Node* full = full_.root.get(); visible && full_.open && full) full->SetAsLastSibling();
}

void TestAdViews::Collapse(Placed& view) {
    if (!view.expanded) return;
    view.expanded = false;
    Layout(view);
    network_.Record(view.format, "collapsed", view.adName);
}

void TestAdViews::SetOnClick(ViewId id, std::function<void()> onClick) {
    auto it = placed_.find(id);
    if (it != placed_.end()) it->second.onClick = std::move(onClick);
}

void TestAdViews::Destroy(ViewId id) {
    auto it = placed_.find(id);
    if (it == placed_.end()) return;
    if (Node* root = it->second.root.get(); root && network_.world()) network_.world()->Destroy(root);
    placed_.erase(it);
}

bool TestAdViews::visible(ViewId id) const {
    auto it = placed_.find(id);
    return it != placed_.end() && it->second.visible;
}

bool TestAdViews::expanded(ViewId id) const {
    auto it = placed_.find(id);
    return it != placed_.end() && it->second.expanded;
}

// ---- timers

void TestAdViews::Tick(double realNow) {
    if (full_.open) {
        const double elapsed = realNow - full_.opened;
        const bool video = full_.format == AdFormat::Rewarded || full_.format == AdFormat::AdmobRewarded;
        if (video) {
            const double left = network_.rewardSeconds() - elapsed;
            if (!full_.rewarded && left <= 0.0) {
                full_.rewarded = true;
                full_.countdown->text = "Reward earned";
                full_.closeText->text = "Close";
                if (full_.handlers.rewarded) full_.handlers.rewarded();
            } else if (!full_.rewarded) {
                full_.countdown->text = "Reward in " + std::to_string(int(std::ceil(left))) + " s";
            }
        } else if (Node* close = full_.close.get(); close && !close->activeSelf() && elapsed >= network_.closeDelay()) {
            close->SetActive(true);
        }
    }
    for (auto& [id, view] : placed_)
        if (view.visible && view.expanded && realNow - view.shownAt >= network_.collapseSeconds()) Collapse(view);
}

nlohmann::json TestAdViews::Dump() const {
    nlohmann::json placed = nlohmann::json::array();
    for (const auto& [id, view] : placed_) {
        if (!view.visible) continue;
        nlohmann::json entry = {{"format", NameOf(view.format)}, {"ad", view.adName}};
        if (view.expandDp > 0.0f) entry["expanded"] = view.expanded;
        placed.push_back(std::move(entry));
    }
    nlohmann::json full = nullptr;
    if (full_.open) {
        const Node* close = full_.close.get();
        full = {{"format", NameOf(full_.format)},
                {"closeShown", close && close->activeSelf()},
                {"rewarded", full_.rewarded}};
    }
    return {{"fullScreen", full}, {"placed", placed}};
}

}  // namespace sdk
