// Clips the drawing and the pointer hits of its children to its rect: a scroll view's viewport.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
