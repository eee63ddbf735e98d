// The brick catalogue is read once, on the first pick that needs pictures.
#include "game/screens/PopupChooseModelBrick.h"

#include "engine/core/World.h"
#include "game/data/DataConfig.h"

namespace game {

const DataConfig* PopupChooseModelBrick::Catalogue() {
    if (!catalogue_ && world().hasResources()) catalogue_ = DataConfig::Load(world().resources());
    return catalogue_.get();
}

}  // namespace game
