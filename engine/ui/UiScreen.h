// Marks a node as a screen or popup, so the state dump's `visible` section names it while it is shown,
// wherever it sits under its canvas.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class UiScreen : public Component {};

}  // namespace engine
