// The two materials the game colours, as small models for the gallery: a shell of glossy magnetic balls and a
// stepped pyramid of studded bricks, coloured from a bright palette with a few parts still uncoloured.
#pragma once

namespace engine {
class Node;
}

namespace app::gallery {

engine::Node* BuildBallModel(engine::Node* parent, int balls = 420);
engine::Node* BuildBrickModel(engine::Node* parent);

}  // namespace app::gallery
