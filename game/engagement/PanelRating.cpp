// Hiding runs the disable handling first, which clears isNoShowPoup: a done model always gets the gold popup.
#include "game/engagement/PanelRating.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "game/engagement/RateManager.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/services/RemoteConfigControl.h"

namespace game {
namespace {

// Decides when the panel may be offered and keeps the outcome as two booleans in the save store;
// with no world or no save store they read false and writes are dropped. An offer goes through one
// of the ShowIfSatisfiedCondition overloads, and the button handlers then record the answer and
// end in StartRate or Hide. Hide switches the node off, which brings in BeforeRestoringAutoFill
// through the base class's OnDisable before the gold popup is considered.
bool LoadFlag(const char* key) {
    engine::World* world = engine::World::Current();
    return world && world->hasSaves() && world->saves().Load(key, false);
}

void SaveFlag(const char* key, bool value) {
    engine::World* world = engine::World::Current();
    if (world && world->hasSaves()) world->saves().Save(key, value);
}

}  // namespace

bool PanelRating::IsCallShowRate() { return LoadFlag(KeyIsCallShowRate); }
void PanelRating::SetIsCallShowRate(bool value) { SaveFlag(KeyIsCallShowRate, value); }
bool PanelRating::IsCallShowRateBtnBack() { return RateManager::IsCallShowRateBtnBack(); }
void PanelRating::SetIsCallShowRateBtnBack(bool value) { RateManager::SetIsCallShowRateBtnBack(value); }
bool PanelRating::IsRated() const { return LoadFlag(KeyIsRated); }
void PanelRating::SetIsRated(bool value) const { SaveFlag(KeyIsRated, value); }

void PanelRating::Awake() { WireButtons(); }

// Without a remote config the threshold is 0, so level 0 and up pass. The offered flag is saved
// before the rated check, so a player who has already rated still gets it set although the result
// is false.
bool PanelRating::ShowIfSatisfiedCondition(int level, bool isShowImmediate) {
    const RemoteConfigControl* remote = RemoteConfigControl::Instance();
    const int64_t fromLevel = remote ? remote->GetLong(EnumRemoteVarible::level_show_rate) : 0;
    if (level < fromLevel) return false;
    SetIsCallShowRate(true);
    if (IsRated()) return false;
    if (isShowImmediate) Show();
    return true;
}

bool PanelRating::ShowIfSatisfiedCondition(bool isShowImmediate, bool _isNoShowPopup) {
    if (!RateManager::TakeBackPathOffer(_isNoShowPopup)) return false;
    isNoShowPoup = _isNoShowPopup;
    SetIsCallShowRate(true);
    if (IsRated()) return false;
    engine::Log::Trace("PanelRating: offered");
    if (isShowImmediate) Show();
    return true;
}

void PanelRating::OnRateButton() {
    StartRate(_rateCount);
    SetIsRated(true);
}

void PanelRating::OnLater() { Hide(); }

// Declining saves the same flag as rating, so either one ends later offers; OnLater writes
// nothing, which leaves the panel on offer.
void PanelRating::OnDecline() {
    SetIsRated(true);
    Hide();
}

void PanelRating::OnFiveStarsChosen() {
    // With the switch off, five stars wait for the rate button like a lower choice.
    if (!_isForceRateWhenSelect5Star) return;
    StartRate(4);
    SetIsRated(true);
}

void PanelRating::BeforeRestoringAutoFill() {
    UnlockGameplay();
    isNoShowPoup = false;
}

void PanelRating::Hide() {
    node()->SetActive(false);
    GamePlayController* controller = Controller();
    ModelController* model = controller ? controller->model.get() : nullptr;
    if (model && model->isDone && !isNoShowPoup)
        if (PopupUIGamePlay* screen = controller->UIGamePlay.get()) screen->ShowPopupRVGoldEndRate();
}

}  // namespace game
