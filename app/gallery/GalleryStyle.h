// The gallery's look is the game's: it shows the colours of the game's screens.
#pragma once
#include "game/screens/ScreenStyle.h"

namespace app::gallery {

using namespace game::style;

}  // namespace app::gallery
