// Set-up, the fill ticks, the launches and landings. Auto-fill, finish and replay are in
// GamePlayControllerFinish.cpp. Every launched marble is written into the record at launch, so a save while
// balls are in flight already holds them.
#include "game/gameplay/GamePlayController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/audio/SettingController.h"
#include "game/data/DataAsset.h"
#include "game/data/DataUser.h"
#include "game/data/KeyES3Manager.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/ColorBucketController.h"
#include "game/gameplay/ColoredMarbles.h"
#include "game/gameplay/ItemColorBucket.h"
#include "game/gameplay/Marbles.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/PartTheModel.h"
#include "game/gameplay/ProcessGamePlay.h"
#include "game/gameplay/RotateWithMouse.h"
#include "game/screens/PopupChageColorBg.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupProcessController.h"
#include "game/screens/PopupRVGold.h"
#include "game/screens/PopupUIGamePlay.h"

namespace game {
namespace {

// Bounds launchSpawns_: the 65th entry pushes out the oldest, while launches_ keeps the full
// count.
constexpr std::size_t kKeptLaunchSpawns = 64;

// Brings each angle into the range from 0 up to but not including 360: -90 becomes 270 and 725
// becomes 5.
glm::vec3 EulerInTurn(glm::vec3 degrees) {
    for (int i = 0; i < 3; ++i) {
        degrees[i] = std::fmod(degrees[i], 360.0f);
        if (degrees[i] < 0.0f) degrees[i] += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360 in a float, which would fall
        // outside the range.
        if (degrees[i] >= 360.0f) degrees[i] = 0.0f;
    }
    return degrees;
}

}  // namespace

// --- lifecycle ---

void GamePlayController::Awake() {
    isAutoFill = false;
    isPause = false;
    isLockButton = false;
    WireButtons();
    Singleton<GamePlayController>::Awake();
}

void GamePlayController::Start() {
    // Without a stored flag the tutorial counts as unfinished and the tap hint appears.
    // ChageTuTRotate later moves on only if this hint is active.
    if (!TutorialFinished(false))
        if (engine::Node* hint = tut_Hand_Click.get()) hint->SetActive(true);
}

void GamePlayController::OnEnable() {
    engine::Log::Trace("GamePlayController enabled: time scale " +
                       std::to_string(world().time().timeScale()) + ", isTest " +
                       (isTest ? "true" : "false"));
    world().time().SetTimeScale(1.0f);
    isPause = false;
    // Launches start from the last spawn point and count down. An empty list gives -1, which
    // FillColorAuto catches before a launch.
    idPostionColorMaskInit = static_cast<int>(ListPostion.size()) - 1;
}

void GamePlayController::Update() {
    HoldCheck();
    // Called every frame, but FillColorAuto returns at once unless isAutoFill is armed, so the
    // pace comes from the wait inside the tick. isPause is not consulted here: it holds back the
    // finger fill in HoldCheck, while auto-fill has its own two pause flags.
    if (isTest && NetworkReachable() && !isPauseAutoFill && !isPauseAutoFillWhenShowPopupRatting)
        StartFillTick(false);
}

void GamePlayController::OnDisable() {
    itemColorBucketChoose = engine::Ref<ItemColorBucket>();
    isTest = false;
    isAutoFill = false;
    if (PopupUIGamePlay* screen = UIGamePlay.get()) screen->ShowUIWin(false);
    if (CameraFollow* rig = _cameraFollow.get())
        if (engine::Camera* camera = rig->Camera.get()) camera->fieldOfView = kFieldOfView;
    SaveDataUser();
    // Balls still flying or resting belong to the pool: left under their marbles they would stay on the
    // model. A controller being destroyed (its scene unloading) leaves the tree alone.
    if (!node()->pendingDestroy()) ReturnAllBalls();
    // What the view reset still had to do (a replay's reset of the record) belongs to the model just left;
    // restarted with the others it would bring the game screen back over the selection screen.
    viewReset_.Kill();
    viewReset_ = {};
    surfaceHeld_ = false;
    // Restarts whatever tweens remain, so those that must not run again have to be killed first:
    // the view reset above, and the flights in ReturnAllBalls.
    world().tweens().RestartAll();
    // Stopping a waiting fill tick destroys its Waiting guard, which takes launchWaits_ back down;
    // otherwise held ticks after the next enable would be refused.
    StopAllCoroutines();
}

void GamePlayController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveDataUser();
}

// The fallback answers both for a missing save store and for a store that has no such key yet.
bool GamePlayController::TutorialFinished(bool fallback) const {
    const engine::World& w = world();
    return w.hasSaves() ? w.saves().Load<bool>(KeyES3Manager::KeyTut, fallback) : fallback;
}

// The ads manager's answer comes first if there is one. Without it the platform is asked, and a
// world with no platform counts as online, so filling is not blocked there.
bool GamePlayController::NetworkReachable() const {
    if (AdsManager* ads = AdsManager::Instance()) return ads->CheckInternet();
    const engine::World& w = world();
    return !w.hasPlatform() || w.platform().IsNetworkReachable();
}

// --- set-up ---

void GamePlayController::SetUpGameMode(ModelMaterial modelMaterial) {
    // Kept because InitMaskColor chooses the ball or the brick template by it.
    _modelMaterial = modelMaterial;
    if (PopupUIGamePlay* screen = UIGamePlay.get())
        if (ColorBucketController* row = screen->colorBucketController.get())
            row->SetUpGameModel(modelMaterial);
}

void GamePlayController::SetUpModel(const DataModelRef& dataModel, const engine::Prefab& _modelController,
                                    int amountGoldReceived, const AssetModel& spriteModels) {
    PopupUIGamePlay* screen = UIGamePlay.get();
    if (PopupProcessController* popup = popupProcessController.get()) popup->SetUp(spriteModels);
    if (screen)
        if (PopupRVGold* gold = screen->popupRVGold.get()) gold->SetUp(spriteModels.SpriteModelFullColor);
    isIsPlay = false;
    AmountGoldReceived = amountGoldReceived;
    // Holds back the finger fill while the model is set up; UnLock lifts it.
    isPause = true;

    engine::Node* parent = TransformParentModel.get();
    engine::Node* spawned = parent ? world().pool().Spawn(_modelController, parent) : nullptr;
    ModelController* controller = spawned ? spawned->GetComponent<ModelController>() : nullptr;
    // `model` and the chosen part change only after this check has passed. A spawned node that has
    // no ModelController goes back to the pool.
    if (!controller || !dataModel) {
        engine::Log::Error("GamePlayController: model '" + _modelController.name() +
                           "' cannot be set up (no parent, no model or no record)");
        if (spawned) world().pool().Despawn(spawned);
        return;
    }
    model = engine::Ref<ModelController>(controller);
    // A finished model selects no part: the previous model's current part must not stand in for it.
    dataPartChoose.reset();
    if (PopupChageColorBg* background = popupChageColorBg.get())
        background->SetUp(spriteModels.SpriteModelFullColor);
    // ApplyModel uses `model` without a null test, so the reference has to be assigned before this
    // call.
    ApplyModel(dataModel);
    if (dataModel->IsDone && screen) screen->ShowUIWinWhenOpenModel();
    if (screen) screen->node()->SetActive(true);
    // Runs after ApplyModel because the spawn points are hung under transformModel, which is set
    // there.
    RessetPostionParentMaskInit();
    // Marbles enter the record at launch, so a session that ended before the last balls landed can
    // come back with all parts coloured and the record not done. The win is caught up here.
    if (!dataModel->IsDone && controller->AllPartsColoured()) FinishMissedWin();
}

// Steps shared by the set-up and the replay: the model node at home, the bar reset, the record applied.
void GamePlayController::ApplyModel(const DataModelRef& dataModel) {
    // Both callers must have a valid model and record by now; neither is tested.
    ModelController* m = model.get();
    engine::Node* modelNode = m->node();
    transformModel = engine::Ref<engine::Node>(modelNode);
    modelNode->SetLocalPosition(glm::vec3(0.0f));
    // Remembers the model's starting rotation with its angles normalised.
    vecRotation = EulerInTurn(modelNode->localEulerAngles());
    if (ProcessGamePlay* bar = Process.get()) bar->ResetUI();
    if (PopupUIGamePlay* screen = UIGamePlay.get()) screen->UIShow(dataModel->IsDone);
    if (game::RotateWithMouse* rotation = RotateWithMouse.get())
        rotation->target = engine::Ref<engine::Node>(modelNode);
    // The bar is reset above and handed over before SetUp applies the record to the model.
    m->SetProcess(Process.get());
    m->SetUp(dataModel, false);
}

// Makes one part current: the camera moves to its height, CurrentPart starts to answer with it,
// and the bucket row shows its colours. An index outside the list or an empty entry is logged and
// leaves the earlier selection in place.
void GamePlayController::SetPartChoose(int Index) {
    ModelController* m = model.get();
    if (!m || Index < 0 || static_cast<std::size_t>(Index) >= m->PartTheModelList.size() ||
        !m->PartTheModelList[static_cast<std::size_t>(Index)]) {
        engine::Log::Error("GamePlayController: no part " + std::to_string(Index) + " to select");
        return;
    }
    PartTheModel* part = m->PartTheModelList[static_cast<std::size_t>(Index)].get();
    // A count below 4 is raised to 5, so a first selection leaves the hints alone. The second
    // swaps the tap hint for the rotate hint; the third hides that one and stores the tutorial as
    // finished.
    if (NumberMarblesInBucket >= 4) {
        // The finishing step goes first. The other way round, one call would show the rotate hint,
        // hide it again and end the tutorial.
        ChageTuTRotateToOriginalPosition();
        ChageTuTRotate();
    } else {
        NumberMarblesInBucket = 5;
    }
    const glm::vec3 middle = m->GetPositionMiddleModelShow(part->resetVector3);
    if (CameraFollow* rig = _cameraFollow.get()) rig->MoveFollowing(middle.y, 0.1);
    part->SetPartChoose();
    // The map is shared with the part, so both see the same lists.
    dataPartChoose.emplace(Index, part->marbleValues);
    if (PopupUIGamePlay* screen = UIGamePlay.get())
        if (ColorBucketController* row = screen->colorBucketController.get())
            row->ShowColorBucket(part->marbleValues, part->listKey);
}

void GamePlayController::ShowAllBucketInModel() {
    PopupUIGamePlay* screen = UIGamePlay.get();
    ColorBucketController* row = screen ? screen->colorBucketController.get() : nullptr;
    ModelController* m = model.get();
    if (!row || !m) return;
    // Cleared once before the loop, because the parts add their buckets to one another's.
    row->HileAllBucket();
    const std::size_t count = m->PartTheModelList.size();
    for (std::size_t i = 0; i < count; ++i)
        if (PartTheModel* part = m->PartTheModelList[i].get())
            row->SetUpShowBucket(part->marbleValues, part->listKey, i + 1 == count ? static_cast<int>(i) : 0);
}

// Finds the stored record by the type of the model in play; null when there is no model or no user
// data, so callers have to test it.
DataModelRef GamePlayController::CurrentRecord() const {
    const ModelController* m = model.get();
    DataUser* user = DataUser::I();
    return m && user ? user->dataUserAllModel.Find(m->type) : nullptr;
}

void GamePlayController::SetDataPartTheModel(int typePart, const DataPartTheModelRef& dataPartTheModel) {
    if (DataModelRef record = CurrentRecord())
        record->SetDataPartTheModel(typePart, dataPartTheModel);
    else
        engine::Log::Error("GamePlayController: the model in play has no record to store part " +
                           std::to_string(typePart) + " in");
}

void GamePlayController::MovePostionInToModel() {
    engine::Node* modelNode = transformModel.get();
    if (!modelNode) return;
    for (auto& ref : ListPostion)
        if (engine::Node* point = ref.get()) {
            // The scale is set before the move under the model, and the `true` below asks for the
            // point's world placement to be kept.
            point->SetLocalScale(modelNode->localScale());
            point->SetParent(modelNode, true);
        }
}

// The screen places the points first, and only then are they attached to the current model.
void GamePlayController::RessetPostionParentMaskInit() {
    if (PopupUIGamePlay* screen = UIGamePlay.get()) screen->SetPostionDefautParentMask(ListPostion);
    MovePostionInToModel();
}

void GamePlayController::Lock() {
    isPause = true;
}

void GamePlayController::UnLock() {
    if (engine::Node* panel = bloeckPanel.get()) panel->SetActive(false);
    isPause = false;
}

// Holds back the finger fill until the matching OnUpClick, which also hides the blocking panel
// through UnLock.
void GamePlayController::OnDownClick(engine::PointerEvent&) {
    isPause = true;
}

void GamePlayController::OnUpClick(engine::PointerEvent&) {
    UnLock();
    if (AdmobManager* admob = AdmobManager::Instance(); admob && admob->_isBannerShowing)
        admob->ReloadBanner();
}

// Auto-fill is left armed when the finger lifts, since its ticks do not depend on a touch.
void GamePlayController::SetSurfaceHeld(bool held) {
    surfaceHeld_ = held;
    // The last tick of a hold re-arms in the frame the finger lifts; left armed, the next press anywhere
    // (a button, a bucket) would launch a ball.
    if (!held && !isTest) isAutoFill = false;
}

void GamePlayController::OnClickFillColor() {
    // Arms only for exactly one finger, so a gesture with two does not start filling. The launch
    // itself comes from a later tick.
    if (engine::Input::For(world()).touchCount() != 1) return;
    isAutoFill = true;
    if (PopupUIGamePlay* screen = UIGamePlay.get())
        if (SettingController* settings = screen->SettingController.get()) settings->isClick = false;
}

void GamePlayController::SaveDataUser() {
    if (DataUser* user = DataUser::I()) user->SaveDataAllModel();
}

// The hints' own active flags hold the tutorial's progress: this step applies only while the tap
// hint is showing.
void GamePlayController::ChageTuTRotate() {
    engine::Node* tap = tut_Hand_Click.get();
    if (TutorialFinished(false) || !tap || !tap->activeSelf()) return;
    tap->SetActive(false);
    if (engine::Node* rotate = tut_Hand_Rotate.get()) rotate->SetActive(true);
}

void GamePlayController::ChageTuTRotateToOriginalPosition() {
    engine::Node* rotate = tut_Hand_Rotate.get();
    if (TutorialFinished(false) || !rotate || !rotate->activeSelf()) return;
    rotate->SetActive(false);
    // This flag ends the tutorial for the other readers too: ButtonCooldown starts enforcing its
    // wait once it is set.
    if (world().hasSaves()) world().saves().Save(KeyES3Manager::KeyTut, true);
}

// --- fill ---

void GamePlayController::HoldCheck() {
    if (PopupChooseModelBrick* brick = popupChooseModelBrick.get();
        brick && brick->node()->activeInHierarchy())
        return;
    const ModelController* m = model.get();
    // The finger fill stands aside for a pause, a finished model, running auto-fill, which Update
    // drives itself, and a missing network.
    if (isPause || (m && m->isDone) || isTest || !NetworkReachable()) return;
    // Both the surface's own flag and the live button state must agree, so a press that began
    // elsewhere does not fill, and a release that was not reported does not keep filling.
    if (surfaceHeld_ && engine::Input::For(world()).GetMouseButton(0)) StartFillTick(false);
}

void GamePlayController::StartFillTick(bool isClick) {
    StartCoroutine(FillColorAuto(isClick));
}

// Null when no part is selected, as after opening a finished model. The index is checked again
// because the list belongs to whatever model is current now.
PartTheModel* GamePlayController::CurrentPart() const {
    const ModelController* m = model.get();
    if (!m || !dataPartChoose) return nullptr;
    const int index = dataPartChoose->IndexPartChoose;
    if (index < 0 || static_cast<std::size_t>(index) >= m->PartTheModelList.size()) return nullptr;
    return m->PartTheModelList[static_cast<std::size_t>(index)].get();
}

engine::Routine GamePlayController::FillColorAuto(bool isClick) {
    // One tick launches at most one ball. The arm is used up before the launch, so the frames
    // during the wait stop at this line, and the tick arms the next one when its wait is over. A
    // click tick needs no arm.
    if (!isAutoFill && !isClick) co_return;
    isAutoFill = false;
    // A second arm while a launching tick still waits (a press held a second after the finger re-armed a new
    // part) would start a second stream of ticks and a ball every frame: the arm is used up here instead.
    if (!isClick && launchWaits_ > 0) co_return;
    PartTheModel* part = CurrentPart();
    if (!part) co_return;
    // Takes the first marble in list order that is not yet filled, and stops when the part has
    // none left to colour.
    for (std::size_t i = 0; i < part->MarblesList.size() && part->quantityMarblesUncolor != 0; ++i) {
        Marbles* marble = part->MarblesList[i].get();
        if (!marble || marble->isFillColor) continue;
        // Tested before the marble is claimed, so it stays available, and InitMaskColor can rely
        // on at least one spawn point.
        if (ListPostion.empty()) {
            engine::Log::Error("GamePlayController: no spawn points to launch a ball from");
            co_return;
        }
        // Claims the marble before the launch, so that a later tick passes over it while the ball
        // is still flying.
        part->UnOnClickMarble(static_cast<int>(i));
        InitMaskColor(*marble);
        // Counted while it waits; a stopped routine's frame is destroyed, and the count with it.
        struct Waiting {
            int& count;
            explicit Waiting(int& c) : count(c) { ++count; }
            ~Waiting() { --count; }
        } waiting(launchWaits_);
        co_await engine::Wait(isTest ? static_cast<double>(timeDelay) : kHeldTickWait);
        // Read after the wait, so a finger lifted meanwhile ends the stream. A click does not arm
        // another tick by itself, but auto-fill does.
        if ((surfaceHeld_ && engine::Input::For(world()).touchCount() > 0 && !isClick) || isTest)
            isAutoFill = true;
        co_return;
    }
}

void GamePlayController::InitMaskColor(Marbles& marble) {
    const int count = static_cast<int>(ListPostion.size());
    if (idPostionColorMaskInit < 0 || idPostionColorMaskInit >= count) idPostionColorMaskInit = count - 1;
    // Copied before the index moves on, so a ball's flight remembers the point it started from.
    const int spawnIndex = idPostionColorMaskInit;
    const bool brick = _modelMaterial != ModelMaterial::Ball;
    engine::Node* spawnPoint = nullptr;
    engine::Node* ball = nullptr;
    if (brick) {
        spawnPoint = ListPostion[0].get();
        if (spawnPoint) ball = world().pool().Spawn(PrefabMarblesFillColorBrick, spawnPoint);
    } else {
        spawnPoint = ListPostion[static_cast<std::size_t>(idPostionColorMaskInit)].get();
        if (spawnPoint) ball = world().pool().Spawn(PrefabMarblesFillColorBall, spawnPoint);
        // Balls cycle downwards and wrap after 1: with five points the order is 4, 3, 2, 1, 4.
        // With a single point the index falls to -1 and the range check above sets it back to 0.
        idPostionColorMaskInit = idPostionColorMaskInit == 1 ? count - 1 : idPostionColorMaskInit - 1;
    }
    ColoredMarbles* flying = ball ? ball->GetComponent<ColoredMarbles>() : nullptr;
    ModelController* m = model.get();
    PartTheModel* part = CurrentPart();
    if (!flying || !m || !part) {
        // Nothing flies, so nothing is recorded: the marble is given back for a later tick.
        if (!launchFailureReported_)
            engine::Log::Error("GamePlayController: no flying ball could be launched (template '" +
                               (brick ? PrefabMarblesFillColorBrick : PrefabMarblesFillColorBall).name() +
                               "')");
        // A failing template would fail again on later ticks, so the error is logged only the
        // first time.
        launchFailureReported_ = true;
        if (ball) world().pool().Despawn(ball);
        marble.isFillColor = false;
        return;
    }
    // A reused ball can come from the pool with its trigger still on, because landing switches it
    // on and ReturnBall does not switch it off.
    if (engine::CapsuleCollider* collider = flying->Collider.get()) collider->SetEnabled(false);
    if (engine::MeshRenderer* renderer = flying->MeshRenderer.get())
        if (DataAsset* asset = DataAsset::I()) renderer->sharedMaterial = asset->Palette(marble.Number);
    // Keeps the ball where it is in the world while making it the marble's child. The move to
    // local zero then ends on the marble even if the model turns during the flight.
    ball->SetParent(marble.node(), true);
    if (brick) {
        glm::vec3 local = ball->localPosition();
        // A brick starts level with its marble on the local x axis and so travels along the other
        // two only.
        local.x = 0.0f;
        ball->SetLocalPosition(local);
    }
    // The brick screen does the recording whenever it is set, whether or not it is open; otherwise
    // the user data does.
    if (PopupChooseModelBrick* screen = popupChooseModelBrick.get())
        screen->AddIdColorMaskFill(m->type, part->typePart, marble.Id);
    else if (DataUser* user = DataUser::I())
        user->AddIdColorMaskFill(m->type, part->typePart, marble.Id);
    // The count drops at launch, not at landing, so it already leaves out marbles with a ball on
    // the way.
    if (ItemColorBucket* bucket = itemColorBucketChoose.get()) bucket->MinusQuantity();

    ++launches_;
    launchSpawns_.push_back(brick ? 0 : spawnIndex);
    if (launchSpawns_.size() > kKeptLaunchSpawns) launchSpawns_.erase(launchSpawns_.begin());
    engine::Ref<engine::Node> ballRef(ball);
    engine::Tween move = world().tweens().LocalMove(ball, glm::vec3(0.0f), kFlightSeconds);
    const int id = marble.Id;
    // The serial identifies the flight in the callbacks. The pool can hand the same node to a
    // later launch, and a pointer into flights_ would not survive the vector growing or shrinking.
    const std::uint64_t serial = ++flightSerial_;
    // The part is stored with the flight because another part may be selected before the ball
    // lands.
    flights_.push_back(Flight{ballRef, spawnIndex, move, false, serial, engine::Ref<PartTheModel>(part)});
    engine::Ref<GamePlayController> self(this);
    move.OnComplete([self, serial, id] {
        GamePlayController* c = self.get();
        // A flight that ReturnBall has already dropped is not found, and the callback ends without
        // touching the ball.
        Flight* flight = c ? c->FindFlight(serial) : nullptr;
        engine::Node* landed = flight ? flight->ball.get() : nullptr;
        if (!landed) return;
        flight->landed = true;
        // The landing needs a running controller for its routine; an inactive one sends the ball
        // straight back.
        if (c->isActiveAndEnabled())
            c->StartCoroutine(c->LandingRoutine(serial, id));
        else
            c->ReturnBall(landed, flight->spawnIndex);
    });
}

// The pointer is good only until flights_ changes, so it is looked up afresh after a wait and not
// kept.
GamePlayController::Flight* GamePlayController::FindFlight(std::uint64_t serial) {
    for (Flight& f : flights_)
        if (f.serial == serial) return &f;
    return nullptr;
}

engine::Routine GamePlayController::LandingRoutine(std::uint64_t serial, int id) {
    const Flight* flight = FindFlight(serial);
    engine::Node* node = flight ? flight->ball.get() : nullptr;
    if (!node) co_return;
    const engine::Ref<PartTheModel> launchedAt = flight->part;
    Feedback::BallLanding(world(), world().random().Range(1, 2));
    if (ColoredMarbles* flying = node->GetComponent<ColoredMarbles>()) {
        flying->PlayFx();
        // From here the resting ball can shake its neighbours. Its mesh is hidden in the same step
        // in which the marble takes its colour, so the two do not show on top of each other.
        if (engine::CapsuleCollider* collider = flying->Collider.get()) collider->SetEnabled(true);
        if (engine::MeshRenderer* renderer = flying->MeshRenderer.get()) renderer->visible = false;
    }
    if (PartTheModel* part = launchedAt.get()) part->ChangeColorMarble(id);
    // Counts real seconds, so a changed time scale does not alter how long the ball rests.
    co_await engine::WaitReal(kLandedSeconds);
    // A replay or leaving the model may have given the ball back meanwhile.
    if (const Flight* resting = FindFlight(serial))
        if (engine::Node* rested = resting->ball.get()) ReturnBall(rested, resting->spawnIndex);
}

// Also drops flights whose ball no longer exists. Callers read spawnIndex from the very flight
// erased here, so it has to stay a parameter passed by value.
void GamePlayController::ReturnBall(engine::Node* ball, int spawnIndex) {
    std::erase_if(flights_, [ball](const Flight& f) { return f.ball.get() == ball || !f.ball; });
    // Landing hid the mesh; without this the next launch of the same ball would be invisible.
    if (ColoredMarbles* flying = ball->GetComponent<ColoredMarbles>())
        if (engine::MeshRenderer* renderer = flying->MeshRenderer.get()) renderer->visible = true;
    engine::Node* point = spawnIndex >= 0 && static_cast<std::size_t>(spawnIndex) < ListPostion.size()
                              ? ListPostion[static_cast<std::size_t>(spawnIndex)].get()
                              : nullptr;
    // Reparented before the position and scale are set, because both are local to the new parent.
    // Without a valid point the ball keeps its parent and is still reset and returned.
    if (point) ball->SetParent(point, false);
    ball->SetLocalPosition(glm::vec3(0.0f));
    ball->SetLocalScale(glm::vec3(kFlyingScale));
    world().pool().Despawn(ball);
}

void GamePlayController::ReturnAllBalls() {
    // The list is moved out first because ReturnBall erases from flights_, which would break a
    // loop running over it.
    std::vector<Flight> out = std::move(flights_);
    flights_.clear();
    for (Flight& f : out) {
        // Killed so that the move does not go on pulling a ball that is back in the pool.
        f.move.Kill();
        if (engine::Node* ball = f.ball.get()) ReturnBall(ball, f.spawnIndex);
    }
}

engine::Node* GamePlayController::lastLaunchedBall() const {
    return flights_.empty() ? nullptr : flights_.back().ball.get();
}

// Landed balls stay in flights_ until they are returned, so they are left out of the count.
int GamePlayController::ballsInFlight() const {
    int n = 0;
    for (const Flight& f : flights_) n += f.landed ? 0 : 1;
    return n;
}

}  // namespace game
