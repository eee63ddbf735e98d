// The ball catalogue is read once, on the first pick that needs pictures.
#include "game/screens/PopupChooseModelBall.h"

#include "engine/core/World.h"
#include "game/data/DataConfigBall.h"

namespace game {

const DataConfig* PopupChooseModelBall::Catalogue() {
    if (!catalogue_ && world().hasResources()) catalogue_ = DataConfigBall::Load(world().resources());
    return catalogue_.get();
}

}  // namespace game
