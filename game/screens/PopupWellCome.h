// The welcome screen of the start-up scene: a filling bar for nine seconds while the game scene is built in
// the background and held back, then the app-open ad request and the game scene. On the first run it seeds
// the tutorial flag.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class Image;
}  // namespace engine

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
    // Lets the game scene in now (it is built in the first frame of the wait); a load asked for while it is
    // held back would wait behind it.
    void LetGameSceneIn();
    const engine::AsyncOperation* gameSceneLoad() const { return gameScene_.get(); }  // null before the wait

  private:
    std::shared_ptr<engine::AsyncOperation> gameScene_;
};

}  // namespace game
