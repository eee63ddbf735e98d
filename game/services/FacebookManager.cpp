// The handlers may run after the object is gone (a world torn down before the SDK answered): they check.
#include "game/services/FacebookManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "sdk/social/FacebookSdk.h"

namespace game {

void FacebookManager::Awake() {
    if (!facebook) return;
    if (facebook->IsInitialized()) {
        facebook->ActivateApp();
        return;
    }
    engine::Ref<FacebookManager> self(this);
    facebook->Init(
        [self] {
            FacebookManager* manager = self.get();
            if (!manager) return;
            if (manager->facebook->IsInitialized()) manager->facebook->ActivateApp();
            else engine::Log::Trace("Failed to Initialize the Facebook SDK");
        },
        [self](bool isGameShown) {
            if (FacebookManager* manager = self.get())
                manager->world().time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
        });
}

}  // namespace game
