// Starts the backend platform and announces when it is ready. A routine asks the platform's dependency check
// once a second of game time (so not while the game is held at time scale 0), at most 60 times, until one
// answer says ready; a check not answered within the second is asked again, so several may be out at once and
// every ready answer raises OnInitDone again.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace sdk {
class FirebaseApp;
}

namespace game {

class FirebaseManager : public engine::Component {
public:
    static constexpr int kMaxChecks = 60;

    static FirebaseManager* Instance();
    static engine::Event& OnInitDone();   // the platform is ready

    sdk::FirebaseApp* firebaseApp = nullptr;   // set by the services template
    float _timeInit = 0.0f;                    // checks asked so far
    bool _isInitialized = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine IE_Init();
};

}  // namespace game
