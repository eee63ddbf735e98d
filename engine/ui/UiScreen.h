// Marks a node as a screen or popup, so the state dump's `visible` section names it while it is shown,
// wherever it sits under its canvas. Hidden, it fades out as a ghost (ExitGhost) while it is already gone.
#pragma once
#include "engine/ui/ExitGhost.h"

namespace engine {

class UiScreen : public ExitGhost {};

}  // namespace engine
