// The centre marker: it stands halfway between the centre of the first part and the centre of the latest
// part measured, so that whatever follows it (the rotation centre, for instance) keeps the coloured stack
// in the middle.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace game {

class FindCenteroidPoint : public engine::Component {
public:
    engine::Ref<engine::Node> _pointParent;  // the part node measured last
    glm::vec3 vecTop{0.0f};                  // centre of the latest part measured
    glm::vec3 vecBelow{0.0f};                // centre of the first part

    // The mean world position of the node's direct children (a part's marbles). A node without children
    // (or none at all) has no centre: an error is logged and the node's own position (or the marker's) stands
    // in. The two setters below ignore a missing node, with an error, and leave the marker where it is.
    glm::vec3 GetCenterPart(engine::Node* pointParent);
    void SetPostionPart0(engine::Node* pointParent);  // the first part: vecBelow, and the marker moves there
    void SetPostionPartN(engine::Node* pointParent);  // a later part: vecTop; the marker goes to the midpoint
};

}  // namespace game
