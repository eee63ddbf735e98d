// An entry of the model lists that the selection screens show.
#pragma once
#include "game/data/TypeModel.h"

namespace game {

struct Model {
    TypeModel type = TypeModel::None;
};

}  // namespace game
