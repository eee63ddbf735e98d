// A part talks back to the gameplay controller (part selection, auto-fill re-arm, finish) and to the centre
// marker; a part set up without a controller (a thumbnail, a test of the model alone) only keeps its counts.
#include "game/gameplay/PartTheModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/gameplay/FindCenteroidPoint.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/LandingBeats.h"
#include "game/gameplay/Marbles.h"
#include "game/gameplay/ModelController.h"

namespace game {
namespace {

// Null without a controller or without a marker, so callers test the result.
FindCenteroidPoint* CentreMarker() {
    GamePlayController* controller = GamePlayController::I();
    return controller ? controller->FindCenteroidPoint.get() : nullptr;
}

}  // namespace

// Without a model controller the part counts as the last one: Index 2 gives 3, so the test Index +
// 1 < partCount() fails and no next part is selected.
int PartTheModel::partCount() const {
    return modelController_ ? static_cast<int>(modelController_->PartTheModelList.size()) : Index + 1;
}

// Groups the ids still to colour by colour key. With Numbers 5, 2, 5 and id 0 recorded, the map is
// 5 -> {2}, 2 -> {1} and listKey is {2, 5}.
void PartTheModel::RebuildColourMaps() {
    // A fresh map: the bucket row and the last DataPartChoose keep the lists they were given.
    marbleValues = std::make_shared<MarbleValueMap>();
    listKey.clear();
    // One flag per marble saves searching the record for each of them; recorded ids outside the
    // list are ignored.
    std::vector<char> recorded(MarblesList.size(), 0);
    if (_data)
        for (int id : _data->listIdMarblesFillColor)
            if (id >= 0 && static_cast<std::size_t>(id) < recorded.size())
                recorded[static_cast<std::size_t>(id)] = 1;
    for (std::size_t i = 0; i < MarblesList.size(); ++i) {
        Marbles* marble = MarblesList[i].get();
        if (!marble) continue;
        marble->Id = static_cast<int>(i);
        // A reused instance may still carry the flag, and the neutral looks skip flagged marbles.
        // SetUp flags the recorded ones again through ChangeColorAllList.
        marble->isFillColor = false;
        // The key is registered even if all its marbles are recorded, so a finished colour stays
        // in listKey with an empty list.
        auto [entry, added] = marbleValues->try_emplace(marble->Number);
        if (added) listKey.push_back(marble->Number);
        if (!recorded[i]) entry->second.push_back(marble->Id);
    }
    std::sort(listKey.begin(), listKey.end());
}

// A revealed part resumes if marbles are left, or else counts as finished and may pass the
// selection on. An unrevealed part 0 is selected to start the game; a later unrevealed part just
// gets its counts and maps.
void PartTheModel::SetUp(std::function<void()> actionUpdateProgress, DataPartTheModelRef data, int index,
                         bool isUI, ModelController* modelController, bool isDataShowPartNext) {
    _actionUpdateProgress = std::move(actionUpdateProgress);
    _data = std::move(data);
    if (!_data) {
        engine::Log::Error("PartTheModel: part " + std::to_string(typePart) +
                           " has no record entry; it starts empty");
        _data = std::make_shared<DataPartTheModel>();
    }
    Index = index;
    modelController_ = modelController;
    quantityMarblesUncolor = static_cast<int>(MarblesList.size());
    if (!isUI) RebuildColourMaps();

    GamePlayController* controller = GamePlayController::I();
    if (_data->IsShow) {
        // Subtracts record entries, not distinct ids, so the record must hold each id once: 40
        // marbles with 15 recorded leave 25.
        quantityMarblesUncolor -= static_cast<int>(_data->listIdMarblesFillColor.size());
        node()->SetLocalPosition(resetVector3);
        node()->SetActive(true);
        if (quantityMarblesUncolor > 0) {
            if (!isUI && controller) controller->SetPartChoose(Index);
        } else {
            // A next part that is already revealed handles its own selection when its SetUp runs,
            // so it is selected from here only if the record had not shown it yet.
            if (!isDataShowPartNext && Index + 1 < partCount()) {
                if (controller) controller->SetPartChoose(Index + 1);
                if (FindCenteroidPoint* marker = CentreMarker()) marker->SetPostionPartN(node());
                CarryOnFilling();
            }
            // Finished parts repeat their progress step on restore: with 4 parts and 2 finished,
            // the bar is sent 0.25 twice.
            if (_actionUpdateProgress) _actionUpdateProgress();
        }
        if (FindCenteroidPoint* marker = CentreMarker()) {
            if (index != 0)
                marker->SetPostionPartN(node());
            else
                marker->SetPostionPart0(node());
        }
    } else if (index == 0 && !isUI) {
        if (controller) controller->SetPartChoose(Index);
        if (FindCenteroidPoint* marker = CentreMarker()) marker->SetPostionPart0(node());
    }
    // Must follow RebuildColourMaps, which clears the flags, and the selection above, so that
    // recorded marbles end in their palette colour.
    ChangeColorAllList(isUI);
}

// Turns isAutoFill on but does not turn it off; if neither condition holds, the flag stays as it
// was.
void PartTheModel::CarryOnFilling() {
    GamePlayController* controller = GamePlayController::I();
    if (!controller) return;
    const bool fingerDown = controller->surfaceHeld() && engine::Input::For(world()).touchCount() > 0;
    if (fingerDown || controller->isTest) controller->isAutoFill = true;
}

void PartTheModel::SetPartChoose() {
    if (!_data) {
        engine::Log::Error("PartTheModel: part " + std::to_string(typePart) +
                           " is selected without a record entry");
        _data = std::make_shared<DataPartTheModel>();
    }
    // The entry is shared with the record, so this flag is what makes the next SetUp treat the
    // part as revealed.
    _data->IsShow = true;
    node()->SetActive(true);
    SaveDataPartTheModel();
}

void PartTheModel::SaveDataPartTheModel() {
    if (GamePlayController* controller = GamePlayController::I())
        controller->SetDataPartTheModel(typePart, _data);
}

// Claiming sets the flag but leaves quantityMarblesUncolor alone; the count drops when the ball
// lands in ChangeColorMarble.
void PartTheModel::UnOnClickMarble(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= MarblesList.size() || !MarblesList[id]) return;
    MarblesList[static_cast<std::size_t>(id)]->isFillColor = true;
}

// Colours the marble, lowers the count and, at zero, moves on to the next part or ends the game.
// It does not touch listIdMarblesFillColor.
void PartTheModel::ChangeColorMarble(int id) {
    // A landing after the part is complete is ignored; otherwise the count would go negative.
    if (quantityMarblesUncolor == 0) return;
    if (id < 0 || static_cast<std::size_t>(id) >= MarblesList.size() ||
        !MarblesList[static_cast<std::size_t>(id)]) {
        engine::Log::Error("PartTheModel: part " + std::to_string(typePart) + " has no marble " +
                           std::to_string(id));
        return;
    }
    Marbles* landed = MarblesList[static_cast<std::size_t>(id)].get();
    landed->ChangeColor(false);
    LandingBeats::Pop(world(), landed->_renderer.get());
    // Counts calls, not distinct marbles, so a marble must land once.
    --quantityMarblesUncolor;
    if (quantityMarblesUncolor == 0) {
        LandingBeats::Glow(world(), *this);
        if (_actionUpdateProgress) _actionUpdateProgress();
        _data->IsShow = true;
        GamePlayController* controller = GamePlayController::I();
        // With 4 parts, Index 2 selects part 3, while Index 3 fails the test (4 < 4) and ends the
        // game.
        if (Index + 1 < partCount()) {
            if (controller) controller->SetPartChoose(Index + 1);
            if (FindCenteroidPoint* marker = CentreMarker()) marker->SetPostionPartN(node());
            CarryOnFilling();
        } else {
            // The lock is set even if the controller is inactive and StartDoneGame is skipped.
            if (controller) controller->isLockButton = true;
            if (_actionUpdateProgress) _actionUpdateProgress();
            if (controller && controller->isActiveAndEnabled())
                controller->StartDoneGame();
        }
    }
    SaveDataPartTheModel();
}

// Applies the neutral look for this part's Index; coloured or claimed marbles keep theirs, because
// both calls return early on isFillColor.
void PartTheModel::ChangeColorFollowBucket(const std::vector<int>& /*listIndex*/) {
    for (auto& ref : MarblesList) {
        Marbles* marble = ref.get();
        if (!marble) continue;
        if (Index != 0)
            marble->ChangeColorMask();
        else
            marble->ChangeColorWhiteDefault();
    }
}

void PartTheModel::ChangeColorAllList(bool isUI) {
    if (isUI || !_data) return;
    for (int id : _data->listIdMarblesFillColor)
        if (id >= 0 && static_cast<std::size_t>(id) < MarblesList.size() &&
            MarblesList[static_cast<std::size_t>(id)])
            MarblesList[static_cast<std::size_t>(id)]->ChangeColor(false);
}

// Resets looks and flags only; the count, the colour maps and the record entry stay as they are
// until the next SetUp.
void PartTheModel::ResetPart() {
    for (auto& ref : MarblesList)
        if (Marbles* marble = ref.get()) marble->ResetMark();
}

}  // namespace game
