// The welcome screen of the start-up scene: a filling bar for nine seconds while the game scene waits, then
// the app-open ad request and the game scene. On the first run it seeds the tutorial flag.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace game {

class PopupWellCome : public engine::Component {
  public:
    static constexpr double kLoadTime = 6.0;
    static constexpr double kExtraTime = 3.0;

    engine::Ref<engine::Image> _imgFillLoading;
    int gameSceneIndex = 1;

    void Awake() override;  // "KeyTut" = false on the first run
    void Start() override;
    engine::Routine IE_Load();
    void OnClickButtonPlay();
};

}  // namespace game
