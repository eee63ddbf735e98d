// The game screen's play: it receives a model from the selection screens, spawns and prepares it, selects the
// current part, turns a held finger, a tap or auto-fill mode into fill ticks, launches one coloured ball per
// tick from the spawn points into the next uncoloured marble, lands it 0.3 s later, finishes and replays the
// model, and writes the progress record at its save points (disabled, focus lost).
//
// Timing, all on the main thread: a tick is started every frame by the hold check or by auto-fill mode, and
// only a tick that finds `isAutoFill` set launches; it re-arms after its wait, and a wait resumes after the
// frame's updates, so a held finger launches at most one ball every second frame.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "game/data/AssetModel.h"
#include "game/data/DataModel.h"
#include "game/data/ModelMaterial.h"
#include "game/data/Singleton.h"
#include "game/gameplay/DataPartChoose.h"

namespace engine {
class Button;
class Node;
struct PointerEvent;
}  // namespace engine

namespace game {

class ButtonCooldown;
class CameraFollow;
class FindCenteroidPoint;
class ItemColorBucket;
class Marbles;
class ModelController;
class PartTheModel;
class PopupChageColorBg;
class PopupChooseMateralModel;
class PopupChooseModelBall;
class PopupChooseModelBrick;
class PopupProcessController;
class PopupUIGamePlay;
class ProcessGamePlay;
class RotateWithMouse;

class GamePlayController : public Singleton<GamePlayController> {
  public:
    static constexpr double kFlightSeconds = 0.3;       // a ball's move onto its marble, game time
    static constexpr double kLandedSeconds = 0.3;       // the ball rests on its marble, real time
    static constexpr double kHeldTickWait = 0.005;      // a tick's wait outside auto-fill mode
    static constexpr double kPressToFillSeconds = 1.0;  // a press held this long starts continuous filling
    static constexpr double kWinDelay = 0.5;            // the last landing to the win presentation
    static constexpr float kFlyingScale = 35.0f;        // a resting ball's local scale under its spawn point
    static constexpr float kFieldOfView = 60.0f;

    // --- authored references ---
    engine::Ref<PopupChooseModelBrick> popupChooseModelBrick;
    engine::Ref<PopupChooseModelBall> popupChooseModelBall;
    engine::Ref<PopupChooseMateralModel> popupChooseMateralModel;
    engine::Ref<PopupUIGamePlay> UIGamePlay;
    engine::Prefab PrefabMarblesFillColorBall;
    engine::Prefab PrefabMarblesFillColorBrick;
    engine::Ref<game::RotateWithMouse> RotateWithMouse;
    engine::Ref<CameraFollow> _cameraFollow;
    engine::Ref<engine::Node> bloeckPanel;
    engine::Ref<ProcessGamePlay> Process;
    engine::Ref<game::FindCenteroidPoint> FindCenteroidPoint;
    engine::Ref<PopupProcessController> popupProcessController;
    engine::Ref<PopupChageColorBg> popupChageColorBg;
    engine::Ref<engine::Node> TransformParentModel;
    std::vector<engine::Ref<engine::Node>> ListPostion;  // spawn points, at least two
    engine::Ref<engine::Button> BtnScale;
    engine::Ref<engine::Button> BtnScaleRePlay;
    engine::Ref<engine::Button> BtnAutoFillTestOff;
    engine::Ref<ButtonCooldown> BtnAutoFillTestOn;
    engine::Ref<engine::Node> tut_Hand_Click;
    engine::Ref<engine::Node> tut_Hand_Rotate;
    float timeDelay = 0.025f;  // seconds between ticks in auto-fill mode

    // --- state ---
    engine::Ref<ModelController> model;
    engine::Ref<engine::Node> transformModel;
    engine::Ref<ItemColorBucket> itemColorBucketChoose;
    std::optional<DataPartChoose> dataPartChoose;
    glm::vec3 vecRotation{0.0f};  // the model's home rotation, Euler degrees
    ModelMaterial _modelMaterial = ModelMaterial::Ball;
    int idPostionColorMaskInit = 0;  // spawn point of the next ball
    int NumberMarblesInBucket = 0;
    int AmountGoldReceived = 0;
    bool isAutoFill = false;
    bool isPauseAutoFill = false;
    bool isPauseAutoFillWhenShowPopupRatting = false;
    bool isPause = false;
    bool isLockButton = false;
    bool isTest = false;  // auto-fill mode
    bool isIsPlay = false;

    // --- lifecycle ---
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // --- set-up and fill ---
    void SetUpGameMode(ModelMaterial modelMaterial);
    // Spawns `_modelController` (the model's template) under TransformParentModel and applies `dataModel`.
    void SetUpModel(const DataModelRef& dataModel, const engine::Prefab& _modelController,
                    int amountGoldReceived, const AssetModel& spriteModels);
    void SetPartChoose(int Index);
    void ShowAllBucketInModel();
    void SetDataPartTheModel(int typePart, const DataPartTheModelRef& dataPartTheModel);
    void MovePostionInToModel();
    void RessetPostionParentMaskInit();
    void Lock();
    void UnLock();
    void OnDownClick(engine::PointerEvent& evt);
    void OnUpClick(engine::PointerEvent& evt);
    void OnClickFillColor();
    engine::Routine FillColorAuto(bool isClick);
    void InitMaskColor(Marbles& marble);
    void SaveDataUser();
    void ChageTuTRotate();
    void ChageTuTRotateToOriginalPosition();
    void UpdateAmountGoldReceived(int goldInPart) { AmountGoldReceived += goldInPart; }

    // --- auto-fill, finish and replay ---
    void OnClickButtonAutofillOn();
    void OnClickButtonAutofillOff() { isTest = false; }
    void BtnAutoFill() { isAutoFill = !isAutoFill; }
    void OnClickBtnScaleDown(std::function<void()> action);
    engine::Routine DoneGame();
    void StartDoneGame();   // starts DoneGame, remembered so that a replay can call the finish off
    void CancelDoneGame();  // a replay during the finish: the win must not come for the fresh model
    // A record whose every marble is coloured but that is not done (left while its last balls flew, or
    // killed then) is finished on opening: the win it missed plays, and the finish is saved at once.
    void FinishMissedWin();
    void SetUpWinGame();
    void SetUpUIWinGame();
    void RessetModel();
    void ResetUIModelInList();
    void BackPopupChooseModel();

    // --- what tests and the state dump read ---
    PartTheModel* CurrentPart() const;   // the part of dataPartChoose, or null
    DataModelRef CurrentRecord() const;  // the record entry of the model in play, or null
    int ballsInFlight() const;           // launched and not yet landed
    int ballsOut() const { return static_cast<int>(flights_.size()); }  // launched and not back in the pool
    engine::Node* lastLaunchedBall() const;        // the ball launched last while it is out, or null
    int launchCount() const { return launches_; }  // balls launched since the controller was created
    const std::vector<int>& launchSpawnPoints() const {
        return launchSpawns_;
    }                                            // recent launches' spawn points
    bool TutorialFinished(bool fallback) const;  // "KeyTut"

    // The touch surface reports where a press began: only a press that began on it may fill by holding.
    void SetSurfaceHeld(bool held);
    bool surfaceHeld() const { return surfaceHeld_; }

  private:
    engine::RoutineHandle doneGame_;
    engine::Tween viewReset_;  // the view's turn home; its completion may still have a replay to run
    bool surfaceHeld_ = false;
    // A ball on its way to a marble. Its serial, not its node, names it: once given back, the pool may lend the
    // same node to the next launch while the old landing is still waiting.
    struct Flight {
        engine::Ref<engine::Node> ball;
        int spawnIndex = 0;
        engine::Tween move;
        bool landed = false;
        std::uint64_t serial = 0;
        engine::Ref<PartTheModel> part;  // the part it was launched at: the one its landing colours
    };

    void StartFillTick(bool isClick);
    void HoldCheck();
    bool NetworkReachable() const;
    void Land(engine::Node* ball);
    engine::Routine LandingRoutine(std::uint64_t serial, int id);
    void ReturnBall(engine::Node* ball, int spawnIndex);
    void ReturnAllBalls();
    void ApplyModel(const DataModelRef& dataModel);
    void WireButtons();
    Flight* FindFlight(std::uint64_t serial);

    std::vector<std::pair<engine::Ref<engine::Button>, uint64_t>> wired_;
    std::vector<Flight> flights_;
    std::uint64_t flightSerial_ = 0;
    std::vector<int> launchSpawns_;
    int launches_ = 0;
    int launchWaits_ = 0;  // launching ticks still in their wait
    bool launchFailureReported_ = false;
};

}  // namespace game
