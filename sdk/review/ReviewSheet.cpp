// Built once in the persistent scene on first use, then shown and hidden; submit stays greyed until a star is
// picked, as the store's sheet does.
#include "sdk/review/ReviewSheet.h"

#include <string>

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
#include "sdk/common/TestUiKit.h"

namespace sdk {
namespace {

using engine::Button;
using engine::Image;
using engine::Label;
using engine::Node;
using engine::RectTransform;

// Builds and drives a modal rating card. Open creates the nodes if there are none, stores the
// callback and clears the choice; a star tap goes through Pick, which recolours the icons and
// enables submit; both bottom buttons end in Close, which hides the card and reports the result.
// The node references are set together at the end of Build and cleared together by Forget. The
// button handlers capture this, so the sheet has to stay alive as long as they can be tapped.
constexpr int kSortOrder = 950;  // above the game's popups, under nothing but a test ad's close
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kSheet{1.0f};
constexpr glm::vec4 kInk{0.13f, 0.13f, 0.16f, 1.0f};
constexpr glm::vec4 kBadge{1.0f, 0.80f, 0.15f, 1.0f};
constexpr glm::vec4 kStarOff{0.78f, 0.78f, 0.80f, 1.0f};
constexpr glm::vec4 kStarOn{0.10f, 0.55f, 0.35f, 1.0f};
constexpr glm::vec4 kAction{0.10f, 0.55f, 0.35f, 1.0f};

using kit::At;
using kit::Paint;
using kit::Write;

Button* TextButton(Node* parent, const std::string& name, const std::string& text, glm::vec2 position,
                   glm::vec4 face, glm::vec4 ink) {
    Node* node = At(parent, name, {0.5f, 0.0f}, position, {360, 120})->node();
    Paint(node, face, 60, true);
    Write(node, name + "Text", text, 46, ink, {0.5f, 0.5f}, {0, 0}, {340, 100});
    return node->AddComponent<Button>();
}

}  // namespace

// The reference is empty before the first Open and after Forget, while a sheet that was closed
// keeps its node but is inactive; both cases count as not open.
bool ReviewSheet::open() const { return root_.get() && root_->activeSelf(); }

// The callback is dropped without being called, and the empty root_ makes the next Open build new
// nodes.
void ReviewSheet::Forget() {
    root_ = {};
    starRow_ = {};
    submit_ = {};
    closed_ = nullptr;
}

void ReviewSheet::Build(engine::World& world) {
    Node* root = world.scenes().persistentScene().CreateRoot("ReviewSheet");
    root->AddComponent<engine::Canvas>()->sortOrder = kSortOrder;
    root->AddComponent<engine::UiScreen>();
    Node* backdrop = root->CreateChild("ReviewSheetBackdrop");
    backdrop->AddComponent<RectTransform>()->Stretch();
    Paint(backdrop, kDim, 0, true);   // takes every touch: the game waits under the sheet
    Node* card = At(root, "ReviewSheetCard", {0.5f, 0.0f}, {0, 0}, {1080, 760})->node();
    Paint(card, kSheet, 48, true);
    Node* badge = At(card, "TestSheetBadge", {0.0f, 1.0f}, {30, -30}, {230, 60})->node();
    Paint(badge, kBadge, 14);
    Write(badge, "TestSheetBadgeText", "Test sheet", 34, kInk, {0.5f, 0.5f}, {0, 0}, {220, 56});
    Write(card, "ReviewSheetTitle", "Rate Mosaic 3D", 64, kInk, {0.5f, 1.0f}, {0, -130}, {900, 90});
    Write(card, "ReviewSheetHint", "Tap a star to rate it on the store", 38, kInk, {0.5f, 1.0f}, {0, -220},
          {900, 60});
    Node* row = At(card, "ReviewSheetStars", {0.5f, 1.0f}, {0, -300}, {800, 150})->node();
    // Counting from 1 makes i the rating itself and leaves 0 for no choice. Pick finds the icons
    // again by these names, so the two have to change together.
    for (int i = 1; i <= 5; ++i) {
        // Offsets run 5, 165, 325, 485, 645, which leaves a gap of 10 between stars 150 wide.
        Node* star = At(row, "ReviewSheetStar" + std::to_string(i), {0.0f, 0.5f}, {(i - 1) * 160.0f + 5, 0},
                        {150, 150})
                         ->node();
        Paint(star, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), 0, true);
        Label* icon = Write(star, "Icon", engine::icons::Icon(engine::icons::kStar), 130, kStarOff, {0.5f, 0.5f},
                            {0, 0}, {150, 150});
        icon->face = engine::FontFace::Icons;
        icon->wrap = false;
        star->AddComponent<Button>()->onClick.Subscribe([this, i] { Pick(i); });
    }
    TextButton(card, "ReviewSheetNotNow", "Not now", {-220, 80}, glm::vec4(0.93f, 0.93f, 0.95f, 1.0f), kInk)
        ->onClick.Subscribe([this] { Close(0); });
    Button* submit = TextButton(card, "ReviewSheetSubmit", "Submit", {220, 80}, kAction, glm::vec4(1.0f));
    submit->onClick.Subscribe([this] {
        // Close(0) would report a dismissal, so a submit without a star does nothing, even if the
        // click gets past the greyed button.
        if (stars_ > 0) Close(stars_);
    });
    root_ = engine::Ref<Node>(root);
    starRow_ = engine::Ref<Node>(row);
    submit_ = engine::Ref<Node>(submit->node());
}

void ReviewSheet::Open(engine::World& world, std::function<void(int)> closed) {
    if (!root_.get()) Build(world);
    closed_ = std::move(closed);
    Pick(0);
    root_->SetActive(true);
}

// Every icon is set on each call: Pick(3) lights 1 to 3 and greys 4 and 5, so going from five
// stars down to three also works.
void ReviewSheet::Pick(int stars) {
    stars_ = stars;
    if (Node* row = starRow_.get())
        for (int i = 1; i <= 5; ++i)
            if (Node* icon = row->Find("ReviewSheetStar" + std::to_string(i) + "/Icon"))
                icon->GetComponent<Label>()->color = i <= stars ? kStarOn : kStarOff;
    if (Node* submit = submit_.get()) submit->GetComponent<Button>()->interactable = stars > 0;
}

void ReviewSheet::Close(int stars) {
    if (Node* root = root_.get()) root->SetActive(false);
    // The member is emptied before the call because the callback may Open the sheet again;
    // clearing it afterwards would wipe the new callback.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed(stars);
}

}  // namespace sdk
