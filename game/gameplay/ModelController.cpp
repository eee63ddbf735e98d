// SetUp walks the parts in colouring order; the bucket row of the whole model is built just before the last
// part is set up (every part's colour lists exist by then), and the controller is unlocked (or the finished model presented) once every part is. A part
// ends shown exactly when it has been revealed (or the model is finished).
#include "game/gameplay/ModelController.h"

#include "engine/core/Node.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/PartTheModel.h"
#include "game/gameplay/ProcessGamePlay.h"

namespace game {

void ModelController::SetProcess(ProcessGamePlay* processController) {
    if (processController) process = engine::Ref<ProcessGamePlay>(processController);
    if (ProcessGamePlay* bar = process.get()) bar->ResetUI();
}

void ModelController::SetUp(const DataModelRef& data, bool isUI) {
    isDone = data && data->IsDone;
    const std::size_t count = PartTheModelList.size();
    progressPercentageOfAPart = count > 0 ? 1.0f / static_cast<float>(count) : 0.0f;
    GamePlayController* controller = GamePlayController::I();
    const auto entry = [&](PartTheModel* part) -> DataPartTheModelRef {
        if (!data) return nullptr;
        const DataPartTheModelRef* found = data->DataPartTheModel.Find(part->typePart);
        return found ? *found : nullptr;
    };
    // Every part refers to its own record entry, and has its colour lists, before any part is set up:
    // restoring a finished part selects the next part before that part's own set-up, the selection writes
    // through the part's entry, and the bucket row (built before the last part's set-up) needs every colour.
    for (auto& ref : PartTheModelList)
        if (PartTheModel* part = ref.get()) {
            part->_data = entry(part);
            if (!isUI) part->RebuildColourMaps();
        }
    for (std::size_t i = 0; i < count; ++i) {
        PartTheModel* part = PartTheModelList[i].get();
        if (!part) continue;
        engine::Node* partNode = part->node();
        if (partNode->localPosition().y < 0.5f) partNode->SetLocalPosition(part->resetVector3);
        const bool last = i + 1 == count;
        if (last && controller) {
            controller->ShowAllBucketInModel();
            controller->isIsPlay = true;
        }
        bool nextShown = true;
        if (!last) {
            PartTheModel* next = PartTheModelList[i + 1].get();
            DataPartTheModelRef nextEntry = next ? entry(next) : nullptr;
            nextShown = nextEntry && nextEntry->IsShow;
        }
        part->SetUp([this] { UpdataProcess(); }, entry(part), static_cast<int>(i), isUI, this, nextShown);
    }
    // Every part not revealed is hidden. Done last rather than first: a part that is hidden and shown again
    // within one set-up ends as it was, and a reused instance need not switch thousands of marbles off and
    // on.
    if (!isUI && !isDone)
        for (auto& ref : PartTheModelList)
            if (PartTheModel* part = ref.get(); part && !(part->_data && part->_data->IsShow))
                part->node()->SetActive(false);
    if (controller) {
        if (isDone) controller->SetUpUIWinGame();
        controller->UnLock();
    }
}

void ModelController::UpdataProcess() {
    if (ProcessGamePlay* bar = process.get()) bar->UpdateProcess(progressPercentageOfAPart);
}

glm::vec3 ModelController::GetPositionMiddleModelShow(const glm::vec3& vec3PartChoose) {
    engine::Node* middle = MiddleToRotate.get();
    if (!middle) return node()->position();
    const PartTheModel* first = PartTheModelList.empty() ? nullptr : PartTheModelList.front().get();
    const float y0 = first ? first->resetVector3.y : 0.0f;
    middle->SetLocalPosition(glm::vec3(0.0f, y0 + (vec3PartChoose.y - y0) * 0.5f, 0.0f));
    return middle->position();
}

void ModelController::ResetModel() {
    for (auto& ref : PartTheModelList)
        if (PartTheModel* part = ref.get()) part->ResetPart();
}

void ModelController::SetNameModel() {
    node()->SetName(std::string(NameOf(type)));
}

void ModelController::SetPositionDefault() {
    node()->SetLocalPosition(glm::vec3(0.0f));
    node()->SetLocalScale(vecScale);
}

bool ModelController::AllPartsColoured() const {
    if (PartTheModelList.empty()) return false;
    for (const auto& ref : PartTheModelList)
        if (const PartTheModel* part = ref.get(); !part || part->quantityMarblesUncolor != 0) return false;
    return true;
}

int ModelController::marbleCount() const {
    int n = 0;
    for (const auto& ref : PartTheModelList)
        if (const PartTheModel* part = ref.get()) n += static_cast<int>(part->MarblesList.size());
    return n;
}

}  // namespace game
