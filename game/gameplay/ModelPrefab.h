// Turns a prepared model template (plain data) into the node tree the game colours: the root with
// ModelController, one hidden node per part with PartTheModel, one node per marble with a mesh renderer in
// the base look, a collider, layer 3, the tag "Marbles" and Marbles, and the MiddleToRotate node last. The
// object pool keys instances by the prefab's name, the model's TypeModel name.
#pragma once
#include <memory>

#include "engine/core/Prefab.h"
#include "game/data/ModelTemplate.h"

namespace game {

class ModelPrefab {
  public:
    // Marbles are unit-sized in their part's space: a ball's sphere and a brick's box fill one unit.
    static constexpr float kBallRadius = 0.5f;
    static constexpr float kBrickSize = 1.0f;

    static engine::Prefab Make(std::shared_ptr<const ModelTemplate> model);
    static std::unique_ptr<engine::Node> Build(const ModelTemplate& model);
};

}  // namespace game
