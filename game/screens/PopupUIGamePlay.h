// The in-game screen over the 3D view: back, home and replay, the win presentation, the way back to the
// selection screens, and the stored places of the launch positions. Its background colour, tips and music
// steps, and the rectangle-ad views, are not built yet.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Node;
class ParticleEffect;
}  // namespace engine

namespace game {

class ColorBucketController;
class GamePlayController;
class PopupRVGold;
class RateManager;
class SettingController;

class PopupUIGamePlay : public engine::Component {
  public:
    static constexpr double kCheckItemColorsDelay = 0.5;
    static constexpr double kWinToRatingDelay = 4.5;

    engine::Ref<engine::Node> InputController;  // the touch surface
    engine::Ref<game::ColorBucketController> colorBucketController;
    engine::Ref<game::GamePlayController> gamePlayController;
    engine::Ref<engine::ParticleEffect> fxWin;
    engine::Ref<engine::ParticleEffect> fxWin2;
    std::vector<glm::vec3> listVec3;  // one per launch position, authored
    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Button> BtnHome;
    engine::Ref<engine::Button> BtnReplay;
    engine::Ref<engine::Node> GroupUIPlay;
    engine::Ref<engine::Node> GroupUIWinWhenOpenModel;
    engine::Ref<RateManager> _panelRating;
    engine::Ref<game::PopupRVGold> popupRVGold;
    engine::Ref<game::SettingController> SettingController;

    void Awake() override;  // wires back, home and replay
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UIShow(bool isState);  // play controls shown unless the model is finished
    void ShowUIWinWhenOpenModel();
    void ShowUIWin(bool isSate);
    void ShowPopupRVGold();
    void SetPostionDefautParentMask(const std::vector<engine::Ref<engine::Node>>& ListPostion);
    void BackHome();
    void OnClickBtnBack();            // home
    void OnClickBtnBackWithRating();  // back: the rating offer, then home
    void OnClickBtnRepPlay();
    engine::Routine CheckItemColors();
    engine::Routine ShowUIGroupWin();

  private:
    void PutLaunchPositionsBack();
    bool ButtonsLocked() const;

    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
};

}  // namespace game
