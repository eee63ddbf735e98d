// The answer may come after this component is gone (a world torn down mid-check): it is dropped then.
#include "game/services/FirebaseManager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "sdk/firebase/FirebaseApp.h"

namespace game {
namespace {
// Asks the platform's dependency check again and again until an answer says it is ready, then
// raises a shared event that other components subscribe to. Start launches the routine; the
// answers arrive through a callback that sets the flag on which the routine's loop ends.
engine::Ref<FirebaseManager> gFirebaseManager;
}

FirebaseManager* FirebaseManager::Instance() { return gFirebaseManager.get(); }

// A static inside the function, so a component can subscribe before any manager exists.
engine::Event& FirebaseManager::OnInitDone() {
    static engine::Event event;
    return event;
}

void FirebaseManager::Awake() { gFirebaseManager = engine::Ref<FirebaseManager>(this); }

void FirebaseManager::OnDestroy() {
    if (gFirebaseManager.get() == this) gFirebaseManager = engine::Ref<FirebaseManager>();
}

void FirebaseManager::Start() { StartCoroutine(IE_Init()); }

engine::Routine FirebaseManager::IE_Init() {
    // The count rises before each try, so the check that brings it from 59 to 60 is the last. A
    // round with no service set, or one that throws, uses up a try as well.
    while (!_isInitialized && _timeInit < kMaxChecks) {
        _timeInit += 1.0f;
        if (firebaseApp) {
            try {
                engine::Ref<FirebaseManager> self(this);
                firebaseApp->CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
                    FirebaseManager* manager = self.get();
                    if (!manager) return;
                    if (status == sdk::DependencyStatus::Available) {
                        engine::Log::Trace("Firebase is ready!");
                        // Set before the event is raised, so handlers that look at the flag
                        // already find it true.
                        manager->_isInitialized = true;
                        (void)manager->firebaseApp->DefaultInstanceName();
                        OnInitDone().Invoke();
                    } else {
                        engine::Log::Trace("Could not resolve all Firebase dependencies: " +
                                           std::string(sdk::NameOf(status)));
                    }
                });
            } catch (const std::exception&) {
                // An error raised while asking is the platform's; the next check asks again.
            }
        }
        co_await engine::Wait(1.0);
    }
}

}  // namespace game
