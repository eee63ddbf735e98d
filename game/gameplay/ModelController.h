// The root of a model instance: its parts in colouring order, the progress step of one finished part, the
// template's scale and the MiddleToRotate node the camera follows. SetUp applies a saved record to the
// instance, reused or fresh, and hands the current part to the gameplay controller.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/DataModel.h"
#include "game/data/ModelMaterial.h"
#include "game/data/TypeModel.h"

namespace engine {
class Node;
}

namespace game {

class PartTheModel;
class ProcessGamePlay;

class ModelController : public engine::Component {
  public:
    TypeModel type = TypeModel::None;
    engine::Ref<ProcessGamePlay> process;  // the in-game progress bar, or none
    std::vector<engine::Ref<PartTheModel>>
        PartTheModelList;                    // lowest first; the position is the part's Index
    float progressPercentageOfAPart = 0.0f;  // 1 / number of parts
    glm::vec3 vecScale{1.0f};
    bool isDone = false;
    engine::Ref<engine::Node> MiddleToRotate;
    game::ModelMaterial ModelMaterial = game::ModelMaterial::Ball;

    void SetProcess(ProcessGamePlay* processController);  // adopt a bar (if given) and reset it
    // Applies the record: hides what is not revealed, restores every part, builds the bucket row, selects the
    // current part, and unlocks the controller (or shows the finished model). `isUI` is false in the game.
    void SetUp(const DataModelRef& data, bool isUI);
    void UpdataProcess();  // one finished part's step on the bar
    // Puts MiddleToRotate halfway in height between part 0's home and `vec3PartChoose`; its world position.
    glm::vec3 GetPositionMiddleModelShow(const glm::vec3& vec3PartChoose);
    void ResetModel();          // every marble back to the uncoloured look
    void SetNameModel();        // node name := the TypeModel name
    void SetPositionDefault();  // local position 0, local scale vecScale

    int marbleCount() const;
    bool AllPartsColoured() const;  // after SetUp: every marble of every part is coloured
};

}  // namespace game
