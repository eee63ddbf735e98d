// The gate reaches the loading screen through MenuController's single instance and the ads through the facade;
// without a facade it behaves as with no ad loaded.
#include "game/startup/UIPopupAgeSelect.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdsManager.h"
#include "game/startup/MenuController.h"
#include "game/startup/PrivacyPolicy.h"

namespace game {
namespace {

// Runs the age gate's ad, buttons, year labels and automatic close. OnEnable places the ad and
// OnDisable may hide it; Start hides the buttons and begins a first wait that hands on to the
// countdown cycle. Year and toggle presses go through InteractWithUI, which replaces the running
// coroutine with a new cycle. Confirm and an expired countdown both end in
// MenuController::ClosePopupSelectAge, with a flag that tells them apart.
void ShowNode(const engine::Ref<engine::Node>& node) {
    if (engine::Node* n = node.get()) n->SetActive(true);
}

void SetTopBar(const std::string& text) {
    if (MenuController* menu = MenuController::I()) menu->SetTextTopBar(text);
}

bool MrecShowing() {
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsMrecShow;
}

}  // namespace

void UIPopupAgeSelect::OnEnable() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const glm::vec2 ad = ads->GetMRecScreenSize();
    glm::vec2 safe{0.0f};
    if (world().hasPlatform()) {
        const glm::vec4 area = world().platform().safeArea();
        safe = {area.z, area.w};
    }
    // Read before ShowMRec below, so it records whether an ad was already showing when the gate
    // opened; OnDisable leaves such an ad up if _isForceHideMrecOnDisable is false.
    _isShowMREC = ads->IsMrecShow;
    _mrecPosition = ads->MRECPosition;
    // The percentages share out the free space: a safe width of 400 and an ad width of 300 at 0.5
    // give x = 50, and a _percentY of 0 gives y = 0.
    ads->ShowMRec(glm::vec2((safe.x - ad.x) * _percentX, (safe.y - ad.y) * _percentY));
}

void UIPopupAgeSelect::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance())
        if (_isForceHideMrecOnDisable || !_isShowMREC) ads->HideMRec();
}

void UIPopupAgeSelect::Start() {
    if (engine::Node* buttons = _btnContainer.get()) buttons->SetActive(false);
    StartCoroutine(IE_FirstWait());
}

engine::Routine UIPopupAgeSelect::IE_FirstWait() {
    co_await engine::Wait(kFirstWait);
    StartCoroutine(IE_WaitToAutoClose(false));
}

engine::Routine UIPopupAgeSelect::IE_WaitToAutoClose(bool isInteractUI) {
    ++cycles_;
    countdown_ = 0;
    SetTopBar("Choosing your birth year!");
    int count = 0;
    if (MrecShowing()) {
        ShowNode(_btnContainer);
        count = kCountWithAd;
        co_await engine::Wait(kButtonsWait);
    } else {
        // Two waits here against one above, but the count is shorter: 5 + 5 + 5 and 5 + 10 both
        // make a cycle of 15 s.
        co_await engine::Wait(kButtonsWait);
        ShowNode(_btnContainer);
        count = kCountWithoutAd;
        co_await engine::Wait(kButtonsWait);
    }
    if (isInteractUI) ShowNode(_btnContainer);
    for (int i = count; i > 0; --i) {
        countdown_ = i;
        SetTopBar("Auto close and show later in " + std::to_string(i) + "s");
        co_await engine::Wait(1.0);
    }
    countdown_ = 0;
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    menu->ClosePopupSelectAge(false);
    // The close above already asked for the app-open ad; this second ask is the same single request.
    menu->RequestAppOpen();
}

// The stop must come before the start. It ends the first wait or the old countdown, so that two
// never write the top bar together; after the start it would end the new cycle as well.
void UIPopupAgeSelect::InteractWithUI() {
    ShowNode(_btnContainer);
    StopAllCoroutines();
    StartCoroutine(IE_WaitToAutoClose(true));
}

void UIPopupAgeSelect::Next_OnClick() {
    // At 2014 this returns before InteractWithUI, so the running countdown simply goes on.
    if (_currentYear >= kLastYear) return;
    ++_currentYear;
    UpdateTextYear();
    InteractWithUI();
}

void UIPopupAgeSelect::Prev_OnClick() {
    --_currentYear;
    UpdateTextYear();
    InteractWithUI();
}

void UIPopupAgeSelect::UpdateTextYear() {
    if (engine::Label* label = _tmpCurrentYear.get()) label->SetText(std::to_string(_currentYear));
    if (engine::Label* label = _tmpNextYear.get()) label->SetText(std::to_string(_currentYear + 1));
    if (engine::Label* label = _tmpPrevYear.get()) label->SetText(std::to_string(_currentYear - 1));
}

void UIPopupAgeSelect::ToggleAgree_OnClick() {
    InteractWithUI();
}

void UIPopupAgeSelect::Confirm_OnClick() {
    if (MenuController* menu = MenuController::I()) menu->ClosePopupSelectAge(true);
}

void UIPopupAgeSelect::Privacy_OnClick() {
    if (world().hasPlatform()) world().platform().OpenUrl(PrivacyPolicy::Url());
}

}  // namespace game
