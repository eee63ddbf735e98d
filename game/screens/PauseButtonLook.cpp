// Colours are written only when the state flips, so a still screen stays still.
#include "game/screens/PauseButtonLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/gameplay/GamePlayController.h"

namespace game {

bool PauseButtonLook::AutoFillRunning(const GamePlayController& c) {
    return c.isTest && !c.isPauseAutoFill && !c.isPauseAutoFillWhenShowPopupRatting;
}

void PauseButtonLook::Update() {
    const GamePlayController* c = controller.get();
    const bool paused = !c || !AutoFillRunning(*c);
    if (lit_ == paused) return;
    lit_ = paused;
    if (engine::Image* f = face.get()) f->color = paused ? accent : plainFace;
    if (engine::Label* i = icon.get()) i->color = paused ? glm::vec4(1.0f) : accent;
}

}  // namespace game
