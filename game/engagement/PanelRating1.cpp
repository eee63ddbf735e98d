// "Later" is kept in memory until the next flush of the preferences; every final answer is flushed at once.
#include "game/engagement/PanelRating1.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/PrefStore.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/RotateWithMouse.h"
#include "game/screens/PopupUIGamePlay.h"

namespace game {

// Keeps the player's answer as one integer preference and shows the panel while that answer is
// still open. CheckShow locks the controller and pauses rotation before showing; Hide undoes both
// through UnlockGameplay, so the two belong together. The button handlers store the answer and
// either hide the panel or start the rating. Without a preference store the answer reads as
// Unanswered and writes are dropped, so CheckShow goes on showing the panel.
int PanelRating1::IsShowRate() {
    engine::World* world = engine::World::Current();
    return world && world->hasPrefs() ? world->prefs().GetInt(KeyIsShowRate, Unanswered) : Unanswered;
}

void PanelRating1::SetIsShowRate(int value, bool flush) {
    engine::World* world = engine::World::Current();
    if (!world || !world->hasPrefs()) return;
    world->prefs().SetInt(KeyIsShowRate, value);
    if (flush) world->prefs().Flush();
}

void PanelRating1::Start() { WireButtons(); }

bool PanelRating1::CheckShow() {
    const int answer = IsShowRate();
    // Any stored value other than 0 and 2 counts as final, so an answer of 1 returns here before
    // play is locked.
    if (answer != Unanswered && answer != Later) return false;
    if (GamePlayController* controller = Controller()) {
        controller->Lock();
        if (RotateWithMouse* rotation = controller->RotateWithMouse.get()) rotation->isPause = true;
    }
    Show();
    return true;
}

void PanelRating1::ShowGold() const {
    GamePlayController* controller = Controller();
    if (PopupUIGamePlay* screen = controller ? controller->UIGamePlay.get() : nullptr) screen->ShowPopupRVGold();
}

void PanelRating1::OnRateButton() {
    StartRate(_rateCount);
    SetIsShowRate(Answered, true);
}

void PanelRating1::OnLater() {
    SetIsShowRate(Later, false);
    Hide();
}

void PanelRating1::OnDecline() {
    SetIsShowRate(Answered, true);
    Hide();
}

void PanelRating1::OnFiveStarsChosen() {
    StartInAppReview();
    SetIsShowRate(Answered, true);
    Hide();
}

// Asks for the gold popup whether or not the model is done, while Hide asks for it only after a
// done model.
void PanelRating1::BeforeFeedbackStep() { ShowGold(); }

void PanelRating1::Hide() {
    UnlockGameplay();
    node()->SetActive(false);
    engine::Log::Trace("PanelRating1: hidden");
    GamePlayController* controller = Controller();
    ModelController* model = controller ? controller->model.get() : nullptr;
    if (model && model->isDone) ShowGold();
}

}  // namespace game
