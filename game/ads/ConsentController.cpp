// Either view may be missing; the other is still switched.
#include "game/ads/ConsentController.h"

#include "engine/core/Node.h"

namespace game {

void ConsentController::OnConsent() {
    if (engine::Node* with = _withConsent.get()) with->SetActive(true);
    if (engine::Node* without = _withoutConsent.get()) without->SetActive(false);
}

void ConsentController::OffConsent() {
    if (engine::Node* with = _withConsent.get()) with->SetActive(false);
    if (engine::Node* without = _withoutConsent.get()) without->SetActive(true);
}

}  // namespace game
