// The in-game screen over the 3D view: back, home, replay, background colour and tips, the win presentation
// and its hand-over to the rating prompt or the gold popup, the way back to the selection screens, the stored
// places of the launch positions, and the background colour applied, saved and restored.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Camera;
class ColorPicker;
class Image;
class Node;
class ParticleEffect;
}  // namespace engine

namespace game {

class scaleWithSlider;

class ColorBucketController;
class GamePlayController;
class PopupRVGold;
class PopupUITuT;
class RateManager;
class SettingController;

class PopupUIGamePlay : public engine::Component {
  public:
    static constexpr double kCheckItemColorsDelay = 0.5;
    static constexpr double kWinToRatingDelay = 4.5;

    engine::Ref<engine::ColorPicker> picker;
    engine::Ref<engine::Node> InputController;  // the touch surface
    engine::Ref<game::ColorBucketController> colorBucketController;
    engine::Ref<game::GamePlayController> gamePlayController;
    engine::Ref<engine::ParticleEffect> fxWin;
    engine::Ref<engine::ParticleEffect> fxWin2;
    std::vector<glm::vec3> listVec3;  // one per launch position, authored
    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Button> BtnHome;
    engine::Ref<engine::Button> BtnReplay;
    engine::Ref<engine::Button> BtnColorBg;
    engine::Ref<engine::Button> BtnTips;
    engine::Ref<PopupUITuT> popupTuT;
    engine::Ref<engine::Node> popupColor;  // the colour popup (ColorController)
    engine::Ref<engine::Image> imgBG;      // the colour in use, shown on the colour button
    engine::Ref<engine::Node> imgBGPopupChooseModel;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Image> imgPrevew;
    bool isMussic = true;
    glm::vec4 pickedColor{0.9843138f, 0.8117648f, 0.8117648f, 1.0f};  // the picker's colour, as reported
    engine::Ref<engine::Node> GroupUIPlay;
    engine::Ref<engine::Node> GroupUIWinWhenOpenModel;
    engine::Ref<RateManager> _panelRating;
    engine::Ref<game::PopupRVGold> popupRVGold;
    engine::Ref<game::SettingController> SettingController;
    engine::Ref<game::scaleWithSlider> ScaleWithSlider;  // on the screen, not driven by it

    void Awake() override;  // wires back, home, replay, colour and tips
    void Start() override;  // hooks the preview, applies the saved background colour
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UIShow(bool isState);  // play controls shown unless the model is finished
    void ShowUIWinWhenOpenModel();
    void ShowUIWin(bool isSate);
    void ShowPopupRVGold();
    void ShowPopupRVGoldEndRate();
    void UpdateTxtMoeney() {}  // no gold balance is shown in game
    void BtnChageColorBg();
    void OnClickBtnColorBg();  // the button: unless locked, pause, then BtnChageColorBg
    void OnClickBtnTips();
    void HidePopupTuT();
    void SetUpUIBG(bool isFirst);
    void SetUpResset();
    void SetPickerColor(const glm::vec4& color);  // the picker and the colour it reports, exactly
    void SetPostionDefautParentMask(const std::vector<engine::Ref<engine::Node>>& ListPostion);
    void BackHome();
    void OnClickBtnBack();            // home
    void OnClickBtnBackWithRating();  // back: the rating offer, then home
    void OnClickBtnRepPlay();
    engine::Routine CheckItemColors();
    engine::Routine ShowUIGroupWin();
    // A replay after the win: the effects stop and the rating prompt or gold popup that was due never opens.
    void CancelWinHandOver();

  private:
    void PutLaunchPositionsBack();
    bool ButtonsLocked() const;
    void ApplyColor(const glm::vec4& color);
    bool started_ = false;
    uint64_t pickerSubscription_ = 0;
    engine::RoutineHandle winHandOver_;

    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
};

}  // namespace game
