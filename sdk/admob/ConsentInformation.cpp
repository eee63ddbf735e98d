// The choice is kept in the engine's preference store ("UMP_ConsentStatus", "UMP_Purposes"), as the real
// service keeps it in the device's preferences: a later run reads it before any update has answered, so ads
// may be requested at once where consent was given before. The form is drawn on the test-ads canvas.
#include "sdk/admob/ConsentInformation.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/common/TestUiKit.h"
#include "sdk/adnetwork/TestAdViews.h"

namespace sdk {
namespace {

using namespace kit;

// Works out whether ads may be requested from a stored status, the region and whether an update
// has answered, and draws the form that changes it. Update settles the region's requirement; after
// it the two form methods go through OpenForm, which builds the form once, and its buttons end in
// CloseForm, which stores the choice. Results reach callers through the network's Post, so a
// callback runs on a later frame. Only the status and the purpose bits go to the preferences; the
// privacy requirement lives in memory and needs a new Update in each run.
constexpr const char* kStatusKey = "UMP_ConsentStatus";
constexpr const char* kPurposesKey = "UMP_Purposes";

// Null while the network has no world or the world has no preferences. Readers then fall back to 0
// and writers do nothing, so callers must test the pointer.
engine::PrefStore* Prefs(AdNetwork& network) {
    engine::World* world = network.world();
    return world && world->hasPrefs() ? &world->prefs() : nullptr;
}

}  // namespace

std::string_view NameOf(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
        default: return "Unknown";
    }
}

std::string_view NameOf(PrivacyOptionsRequirementStatus status) {
    switch (status) {
        case PrivacyOptionsRequirementStatus::NotRequired: return "NotRequired";
        case PrivacyOptionsRequirementStatus::Required: return "Required";
        default: return "Unknown";
    }
}

std::string_view NameOf(ConsentRegion region) { return region == ConsentRegion::Eea ? "eea" : "other"; }

// The match is exact and case-sensitive: "eea" parses, "EEA" gives nullopt.
std::optional<ConsentRegion> ParseConsentRegion(std::string_view name) {
    if (name == "eea") return ConsentRegion::Eea;
    if (name == "other") return ConsentRegion::Other;
    return std::nullopt;
}

// The position in this list is the bit number in the stored mask: the first purpose is bit 0, the
// fourth is bit 3. Reordering or inserting entries would change the meaning of masks already
// saved.
const std::vector<std::string>& ConsentInformation::Purposes() {
    static const std::vector<std::string> purposes = {
        "Store and/or access information on a device",
        "Use limited data to select advertising",
        "Create profiles for personalised advertising",
        "Measure advertising performance",
    };
    return purposes;
}

ConsentInformation::ConsentInformation(AdNetwork& network, ConsentRegion region) : network_(network), region_(region) {}

// A stored final answer wins over the region. Otherwise the status is worked out afresh: Required
// needs both an answered update and the Eea region, and everything else is Unknown.
ConsentStatus ConsentInformation::consentStatus() const {
    const engine::PrefStore* prefs = Prefs(network_);
    const int stored = prefs ? prefs->GetInt(kStatusKey, 0) : 0;
    // Only 3 (Obtained) and 1 (NotRequired) are accepted from the store; a 0 or 2 falls through to
    // the rule below.
    if (stored == int(ConsentStatus::Obtained) || stored == int(ConsentStatus::NotRequired)) return ConsentStatus(stored);
    return informationKnown_ && region_ == ConsentRegion::Eea ? ConsentStatus::Required : ConsentStatus::Unknown;
}

// Unknown and Required both block requests. A stored status from an earlier run passes without
// waiting for Update.
bool ConsentInformation::CanRequestAds() const {
    const ConsentStatus status = consentStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

int ConsentInformation::purposes() const {
    const engine::PrefStore* prefs = Prefs(network_);
    return prefs ? prefs->GetInt(kPurposesKey, 0) : 0;
}

// Status and mask are written together, so a new choice replaces the old mask too.
void ConsentInformation::StoreChoice(ConsentStatus status, int purposes) {
    if (engine::PrefStore* prefs = Prefs(network_)) {
        prefs->SetInt(kStatusKey, int(status));
        prefs->SetInt(kPurposesKey, purposes);
    }
}

// Counts and logs the call at once, then answers after kAnswerSeconds. The parameters are not
// read; the region comes from region_.
void ConsentInformation::Update(const ConsentRequestParameters&, Completion onComplete) {
    ++updates_;
    network_.Record("consent", "consent", "update", std::string(NameOf(region_)));
    // Returns before failNext_ is consumed, so a failure asked for during silence still hits the
    // first update that does answer.
    if (silent_) return;  // a service that never answers
    // The flag is taken now and cleared, so it fails this one update even if others are asked
    // before the answer is due.
    const bool fail = failNext_;
    failNext_ = false;
    network_.Post(
        [this, fail, onComplete = std::move(onComplete)] {
            std::optional<std::string> error;
            if (fail) error = "the consent information could not be updated";
            else if (!network_.reachable()) error = "no network";
            if (error) {
                network_.Record("consent", "consent", "update-failed", *error);
                if (onComplete) onComplete(error);
                // A failed update leaves informationKnown_, privacy_ and the stored status as they
                // were, so consent given earlier still counts.
                return;
            }
            informationKnown_ = true;
            if (region_ == ConsentRegion::Eea) {
                privacy_ = PrivacyOptionsRequirementStatus::Required;
            } else {
                privacy_ = PrivacyOptionsRequirementStatus::NotRequired;
                // A consent given earlier is kept with its purposes; any other status becomes
                // NotRequired with an empty mask.
                if (consentStatus() != ConsentStatus::Obtained) StoreChoice(ConsentStatus::NotRequired, 0);
            }
            network_.Record("consent", "consent", "updated", std::string(NameOf(consentStatus())));
            if (onComplete) onComplete(std::nullopt);
        },
        kAnswerSeconds);
}

// Needs an answered Update first: before that a fresh Eea status is Unknown, not Required, so no
// form opens and the callback gets no error.
void ConsentInformation::LoadAndShowConsentFormIfRequired(Completion onDismissed) {
    if (consentStatus() != ConsentStatus::Required) {
        network_.Post([onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    OpenForm(false, std::move(onDismissed));
}

// Depends on privacy_, which is Unknown until an update answers in this run, so calling this first
// ends in the error even where consent is stored.
void ConsentInformation::ShowPrivacyOptionsForm(Completion onDismissed) {
    if (privacy_ != PrivacyOptionsRequirementStatus::Required) {
        network_.Post([onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(std::string("privacy options are not required here"));
        });
        return;
    }
    OpenForm(true, std::move(onDismissed));
}

// Back to the state before a first run: with the stored keys gone and informationKnown_ false, the
// status is Unknown until the next Update answers.
void ConsentInformation::Reset() {
    if (engine::PrefStore* prefs = Prefs(network_)) {
        prefs->DeleteKey(kStatusKey);
        prefs->DeleteKey(kPurposesKey);
    }
    informationKnown_ = false;
    privacy_ = PrivacyOptionsRequirementStatus::Unknown;
    network_.Record("consent", "consent", "reset");
}

// ---- the form

void ConsentInformation::OpenForm(bool privacyOptions, Completion onDismissed) {
    // One form at a time: onDismissed_ holds a single callback, and a second opening would
    // overwrite the first caller's.
    if (formOpen_) {
        network_.Post([onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(std::string("a consent form is already open"));
        });
        return;
    }
    if (!form_) BuildForm();
    engine::Node* form = form_.get();
    // Still null when BuildForm found no overlay to draw on. The caller then gets an error, and
    // formOpen_ stays false so that a later call can try again.
    if (!form) {
        network_.Post([onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(std::string("the consent form cannot be drawn"));
        });
        return;
    }
    formOpen_ = true;
    onDismissed_ = std::move(onDismissed);
    // Must be set before ShowPage, which draws the switches from it. The privacy form starts from
    // the stored choice, the first form with every purpose off.
    pendingPurposes_ = privacyOptions ? purposes() : 0;
    network_.Record("consent", "consent", privacyOptions ? "privacy-form-shown" : "form-shown");
    ShowPage(false);
    form->SetAsLastSibling();
    form->SetActive(true);
}

void ConsentInformation::CloseForm(int purposes) {
    // A further click after the form has closed must not store a second choice or call back twice.
    if (!formOpen_) return;
    formOpen_ = false;
    // Stored as Obtained even for a mask of 0: the status says that the player has answered, the
    // mask says what was allowed. CanRequestAds is therefore true after "Do not consent" as well.
    StoreChoice(ConsentStatus::Obtained, purposes);
    if (engine::Node* form = form_.get()) form->SetActive(false);
    network_.Record("consent", "consent", "choice", std::to_string(purposes));
    // The member is emptied before the callback is posted, so the callback may open the form again
    // and set a new one. By then the choice is already stored.
    Completion done = std::move(onDismissed_);
    onDismissed_ = nullptr;
    network_.Post([done = std::move(done)] {
        if (done) done(std::nullopt);
    });
}

// Builds both pages once, hidden, and sets form_ last; without an overlay it leaves form_ unset.
// Both pages fill the same card, and ShowPage picks the visible one.
void ConsentInformation::BuildForm() {
    engine::Node* overlay = network_.views().overlay();
    if (!overlay) return;
    auto* rootRt = overlay->CreateChild("ConsentForm")->AddComponent<engine::RectTransform>();
    rootRt->Stretch();
    engine::Node* root = rootRt->node();
    Paint(root, {0.0f, 0.0f, 0.0f, 0.6f}, 0.0f, true);
    engine::Node* card = At(root, "ConsentCard", {0.5f, 0.5f}, {0, 0}, {940, 1300})->node();
    Paint(card, {1, 1, 1, 1}, 40, true);
    Badge(card, 1.4f, "Test form");
    Write(card, "ConsentTitle", "Mosaic 3D asks for your consent", 56, kInk, {0.5f, 1}, {0, -110}, {860, 80});

    engine::Node* main = At(card, "ConsentMain", {0.5f, 0.5f}, {0, 0}, {940, 1300})->node();
    Write(main, "ConsentText",
          "We and our partners store and access information on your device and use it to show ads and measure "
          "them. You can change your choice at any time in the settings.",
          38, {0.3f, 0.3f, 0.35f, 1}, {0.5f, 1}, {0, -220}, {840, 400});
    ActionButton(main, "BtnConsent", "Consent", {0.5f, 0}, {0, 420}, {760, 130}, kAction)
        ->onClick.Subscribe([this] { CloseForm((1 << int(Purposes().size())) - 1); });
    ActionButton(main, "BtnDoNotConsent", "Do not consent", {0.5f, 0}, {0, 260}, {760, 130}, kQuiet)
        ->onClick.Subscribe([this] { CloseForm(0); });
    ActionButton(main, "BtnManageOptions", "Manage options", {0.5f, 0}, {0, 100}, {760, 130}, {0.55f, 0.55f, 0.6f, 1})
        ->onClick.Subscribe([this] { ShowPage(true); });

    engine::Node* manage = At(card, "ConsentManage", {0.5f, 0.5f}, {0, 0}, {940, 1300})->node();
    // Index i here must match purpose i and bit i, so switches from an earlier build have to go
    // first.
    purposeSwitches_.clear();
    for (std::size_t i = 0; i < Purposes().size(); ++i) {
        const std::string name = "BtnPurpose" + std::to_string(i + 1);
        // Rows are 140 high and 170 apart, leaving gaps of 30: their offsets are -240, -410, -580
        // and -750. The caption starts empty and is filled in below.
        engine::Button* toggle =
            ActionButton(manage, name, "", {0.5f, 1}, {0, -240 - 170 * float(i)}, {860, 140}, {0.92f, 0.93f, 0.96f, 1});
        // The purpose reads on the left, its switch sits on the right: the whole row flips it.
        engine::Node* captionNode = toggle->node()->Find(name + "Text");
        auto* caption = captionNode->GetComponent<engine::Label>();
        caption->text = Purposes()[i];
        caption->color = kInk;
        caption->alignment = engine::TextAlign::MiddleLeft;
        engine::RectTransform::Of(captionNode)->Place({0, 0.5f}, {40, 0}, {620, 110}, {0, 0.5f});
        purposeSwitches_.emplace_back(Switch(toggle->node(), name + "Switch", {-30, 0}));
        // The index is captured by value because the handler outlives the loop. The XOR flips one
        // bit: with a mask of 5 (0101), clicking row 1 gives 7, and clicking it again gives 5.
        // Nothing is stored until "Confirm choices".
        toggle->onClick.Subscribe([this, i] {
            pendingPurposes_ ^= 1 << int(i);
            RefreshPurposeButtons();
        });
    }
    ActionButton(manage, "BtnConfirmChoices", "Confirm choices", {0.5f, 0}, {0, 100}, {760, 130}, kAction)
        ->onClick.Subscribe([this] { CloseForm(pendingPurposes_); });

    form_ = engine::Ref<engine::Node>(root);
    mainPage_ = engine::Ref<engine::Node>(main);
    managePage_ = engine::Ref<engine::Node>(manage);
    root->SetActive(false);
}

void ConsentInformation::ShowPage(bool manage) {
    if (engine::Node* main = mainPage_.get()) main->SetActive(!manage);
    if (engine::Node* page = managePage_.get()) page->SetActive(manage);
    RefreshPurposeButtons();
}

void ConsentInformation::RefreshPurposeButtons() {
    // Reads bit i for switch i: a mask of 5 turns on the first and third.
    for (std::size_t i = 0; i < purposeSwitches_.size(); ++i)
        SetSwitch(purposeSwitches_[i].get(), (pendingPurposes_ >> i) & 1);
}

nlohmann::json ConsentInformation::Dump() const {
    // "purposes" is the stored mask, so switches flipped on an open form do not show here until it
    // closes.
    return {{"region", NameOf(region_)},
            {"status", NameOf(consentStatus())},
            {"canRequestAds", CanRequestAds()},
            {"privacyOptions", NameOf(privacy_)},
            {"purposes", purposes()},
            {"formOpen", formOpen_},
            {"updates", updates_},
            {"silent", silent_}};
}

}  // namespace sdk
