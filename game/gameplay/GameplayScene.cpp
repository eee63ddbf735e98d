// Authored values live here, as a scene would hold them: the rig and the models' parent frame every model from
// ModelFraming's angle with its bucket row below, the spawn points sit low in front of the model, and the
// controller's node is scaled so that a resting ball (local scale 35 under a spawn point) is as big as a marble.
#include "game/gameplay/GameplayScene.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EscapeTarget.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiNode.h"
#include "game/audio/SettingController.h"
#include "game/data/DataAsset.h"
#include "game/data/DataUser.h"
#include "game/data/ModelFraming.h"
#include "game/engagement/RateManager.h"
#include "game/engagement/RatePopupBuilder.h"
#include "game/gameplay/ButtonCooldown.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/ColorBucketController.h"
#include "game/gameplay/ColoredMarbles.h"
#include "game/gameplay/FindCenteroidPoint.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/ItemColorBucket.h"
#include "game/gameplay/ProcessGamePlay.h"
#include "game/gameplay/RotateWithMouse.h"
#include "game/gameplay/ZoomInZoomOut.h"
#include "game/gameplay/scaleWithSlider.h"
#include "game/screens/PopupChageColorBg.h"
#include "game/screens/PopupChooseMateralModel.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupProcessController.h"
#include "game/screens/PopupRVGold.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/screens/ScreenKit.h"

namespace game {
namespace {

// The rig looks down at the followed point from ModelFraming's angle, the point 2 units under the view's centre.
const glm::vec3 kRigOffset = ModelFraming::RigOffset(2.0f);
const glm::vec3 kRigHome = ModelFraming::RigOffset(6.0f);
constexpr float kStageScale = 100.0f;  // the model stage's units: the finished view's 0.045 raise is 4.5
// World places of the spawn points: low, in front of the model, spread across the view just above the tray.
const glm::vec3 kSpawnWorld[GameplayScene::kSpawnPoints] = {
    {0.0f, -4.5f, -18.0f}, {-9.0f, -2.5f, -18.0f}, {0.0f, -5.5f, -18.0f}, {9.0f, -2.5f, -18.0f}};

template <class T>
engine::Ref<T> RefTo(T* p) {
    return engine::Ref<T>(p);
}

engine::Image* AddImage(engine::RectTransform* rt, glm::vec4 color, bool raycast = true) {
    auto* image = rt->node()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

engine::Button* AddButton(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          const std::string& text) {
    engine::RectTransform* rt = engine::CreateUiNode(parent, name);
    rt->Place(anchor, position, glm::vec2(150.0f, 150.0f));
    engine::Image* image = AddImage(rt, glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    image->cornerRadius = 40.0f;
    engine::RectTransform* labelRt = engine::CreateStretchedUiNode(rt->node(), "Label");
    auto* label = labelRt->node()->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = 34.0f;
    label->color = glm::vec4(0.2f, 0.2f, 0.25f, 1.0f);
    return rt->node()->AddComponent<engine::Button>();
}

// A vertical slider of the field of view: zoomed in at the top, the whole view at the bottom.
engine::Slider* BuildFieldOfViewSlider(engine::Node* parent) {
    engine::RectTransform* track = engine::CreateUiNode(parent, "ScaleWithSlider");
    track->Place({1.0f, 0.5f}, {-60.0f, 60.0f}, {40.0f, 560.0f});
    AddImage(track, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f))->cornerRadius = 20.0f;
    engine::RectTransform* fill = engine::CreateUiNode(track->node(), "Fill");
    AddImage(fill, glm::vec4(0.55f, 0.35f, 0.75f, 0.3f), false)->cornerRadius = 20.0f;
    engine::RectTransform* handle = engine::CreateUiNode(track->node(), "Handle", {76.0f, 76.0f});
    AddImage(handle, glm::vec4(0.55f, 0.35f, 0.75f, 1.0f), false)->cornerRadius = 38.0f;
    auto* slider = track->node()->AddComponent<engine::Slider>();
    slider->direction = engine::Slider::Direction::TopToBottom;
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetRange(ZoomInZoomOut::kMinFieldOfView, GamePlayController::kFieldOfView);
    return slider;
}

ProcessGamePlay* BuildProgressBar(engine::Node* parent) {
    engine::RectTransform* bar = engine::CreateUiNode(parent, "Process");
    bar->Place({0.5f, 1.0f}, {0.0f, -230.0f}, {760.0f, 60.0f});
    auto* process = bar->node()->AddComponent<ProcessGamePlay>();
    for (int i = 0; i < ProcessController::kSegments; ++i) {
        engine::RectTransform* back =
            engine::CreateUiNode(bar->node(), "Segment" + std::to_string(i) + "Back");
        back->Place({0.0f, 0.5f}, {95.0f + 190.0f * static_cast<float>(i), 0.0f}, {180.0f, 36.0f});
        AddImage(back, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), false)->cornerRadius = 18.0f;
        engine::RectTransform* fill = engine::CreateStretchedUiNode(back->node(), "Fill");
        engine::Image* image = AddImage(fill, glm::vec4(0.35f, 0.8f, 0.45f, 1.0f), false);
        image->cornerRadius = 18.0f;
        image->type = engine::ImageType::Filled;
        image->fillMethod = engine::FillMethod::Horizontal;
        image->SetFillAmount(0.0f);
        process->listProcess.emplace_back(image);
    }
    engine::RectTransform* labelRt = engine::CreateUiNode(bar->node(), "TxtProcess");
    labelRt->Place({0.5f, 0.0f}, {0.0f, -40.0f}, {300.0f, 60.0f});
    auto* label = labelRt->node()->AddComponent<engine::Label>();
    label->text = "0%";
    label->fontSize = 44.0f;
    process->txtProcess = RefTo(label);
    return process;
}

ColorBucketController* BuildBucketRow(engine::Node* parent) {
    engine::RectTransform* row = engine::CreateUiNode(parent, "ColorBucketController");
    row->Place({0.5f, 0.0f}, {0.0f, 190.0f}, {1040.0f, 190.0f});
    auto* controller = row->node()->AddComponent<ColorBucketController>();
    auto* scroll = row->node()->AddComponent<engine::ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    AddImage(row, glm::vec4(1.0f, 1.0f, 1.0f, 0.001f));  // the row takes its own drags
    engine::RectTransform* content = engine::CreateStretchedUiNode(row->node(), "Content");
    auto* grid = content->node()->AddComponent<engine::GridLayout>();
    // Cells and gaps leave room for the picked bucket's grown size, so it stays inside the tray and clear of
    // its neighbours.
    grid->cellSize = {120.0f, 120.0f};
    grid->spacing = {40.0f, 0.0f};
    grid->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = GameplayScene::kBuckets;
    grid->childAlignment = engine::TextAlign::MiddleCenter;
    grid->padding = {20.0f, 20.0f, 20.0f, 20.0f};
    auto* fitter = content->node()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
    fitter->SetEnabled(false);
    scroll->content = content;
    controller->contentSizeFitter = RefTo(fitter);
    for (int key = 0; key < GameplayScene::kBuckets; ++key) {
        engine::RectTransform* bucketRt =
            engine::CreateUiNode(content->node(), "Bucket" + std::to_string(key));
        engine::Image* icon = AddImage(bucketRt, glm::vec4(1.0f));
        icon->cornerRadius = 60.0f;
        auto* button = bucketRt->node()->AddComponent<engine::Button>();
        kit::GrowHitArea(button, {150.0f, 150.0f});  // the gap between buckets belongs to the nearer one
        auto* bucket = bucketRt->node()->AddComponent<ItemColorBucket>();
        bucket->imgIcon = RefTo(icon);
        bucket->btnOnClick = RefTo(button);
        controller->ColorBucket.emplace_back(bucket);
        bucketRt->node()->SetActive(false);
    }
    return controller;
}

}  // namespace

void GameplayScene::Build(engine::Scene& scene) {
    // The record and the palette; the services live on the persistent services object.
    engine::Node* data = scene.CreateRoot("Data");
    data->AddComponent<DataAsset>();
    data->AddComponent<DataUser>();

    // The camera rig is the main camera itself.
    engine::Node* cameraNode = scene.FindRoot("Main Camera");
    if (!cameraNode) cameraNode = scene.CreateRoot("Main Camera");
    auto* camera = cameraNode->GetComponent<engine::Camera>();
    if (!camera) camera = cameraNode->AddComponent<engine::Camera>();
    cameraNode->SetLocalPosition(kRigHome);
    cameraNode->SetLocalEulerAngles({ModelFraming::kPitch, 0.0f, 0.0f});
    auto* rig = cameraNode->AddComponent<CameraFollow>();
    rig->OffSet = kRigOffset;
    rig->Vec3Reset = kRigHome;
    rig->Camera = RefTo(camera);
    cameraNode->AddComponent<ZoomInZoomOut>()->mainCamera = RefTo(camera);

    // The finished view raises the model by moving its anchor a few hundredths in the units of a stage
    // scaled like the authored one; the anchor's own scale cancels the stage's for the model.
    engine::Node* stage = scene.CreateRoot("ModelStage");
    stage->SetLocalScale(glm::vec3(kStageScale));
    engine::Node* anchor = stage->CreateChild("ObjScaleModel");
    anchor->SetLocalPosition({0.0f, 0.0f, -0.015f});
    anchor->SetLocalScale(glm::vec3(1.0f / kStageScale));
    engine::Node* modelParent = anchor->CreateChild("TransformParentModel");
    modelParent->SetLocalPosition({0.0f, 0.0f, 0.015f * kStageScale});
    // Models open turned a little, so that their sides show; turning by drag is about the same vertical.
    modelParent->SetLocalEulerAngles({0.0f, ModelFraming::kYaw, 0.0f});
    engine::Node* centre = scene.CreateRoot("RotateCenter");
    auto* marker = centre->AddComponent<FindCenteroidPoint>();
    auto* rotation = scene.CreateRoot("RotateWithMouse")->AddComponent<RotateWithMouse>();
    rotation->objectCenter = RefTo(centre);

    // Two confetti cannons in the bottom corners, thrown up and in so the spray crosses over the model and
    // flutters down over the whole view.
    engine::ParticleEffect* cannons[2] = {};
    for (int side = 0; side < 2; ++side) {
        const float outward = side == 0 ? -1.0f : 1.0f;
        engine::Node* fx = scene.CreateRoot(side == 0 ? "FxWin" : "FxWin2");
        fx->SetLocalPosition({11.0f * outward, -14.0f, -10.0f});
        cannons[side] = fx->AddComponent<engine::ParticleEffect>();
        cannons[side]->preset = engine::ParticleEffect::Preset::Confetti;
        cannons[side]->scale = 2.4f;
        cannons[side]->speed = 4.0f;
        cannons[side]->aim = {-0.42f * outward, 1.0f, 0.0f};
        cannons[side]->burst = 130;
    }
    engine::ParticleEffect* fxWin = cannons[0];
    engine::ParticleEffect* fxWin2 = cannons[1];

    // The controller's node is inactive until a model is picked; it is built inside it and woken then.
    engine::Node* controllerNode = scene.CreateRoot("GamePlayController");
    controllerNode->SetActive(false);
    controllerNode->SetLocalScale(glm::vec3(kSpawnScale));
    std::vector<engine::Ref<engine::Node>> spawnPoints;
    for (int i = 0; i < kSpawnPoints; ++i) {
        engine::Node* point = controllerNode->CreateChild("Postion" + std::to_string(i));
        point->SetLocalPosition(kSpawnWorld[i] / kSpawnScale);
        spawnPoints.emplace_back(point);
    }

    // --- the in-game screen ---
    engine::Node* ui = scene.CreateRoot("PopupUIGamePlay");
    ui->SetActive(false);
    ui->AddComponent<engine::Canvas>()->sortOrder = 10;
    engine::RectTransform* surface = engine::CreateStretchedUiNode(ui, "InputController");
    AddImage(surface, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    auto* input = surface->node()->AddComponent<InputController>();
    engine::RectTransform* play = engine::CreateStretchedUiNode(ui, "GroupUIPlay");
    ProcessGamePlay* process = BuildProgressBar(play->node());
    ColorBucketController* row = BuildBucketRow(play->node());
    // Back, home and replay stay on screen through the win and on a finished model; the play controls do not.
    // They lie above the gold popup's dim, which replay closes, and under every popup that pauses play.
    engine::Node* gold = ui->CreateChild("PopupRVGold");
    auto* popupGold = gold->AddComponent<PopupRVGold>();
    gold->SetActive(false);
    engine::RectTransform* top = engine::CreateStretchedUiNode(ui, "GroupTop");
    engine::Button* back = AddButton(top->node(), "BtnBack", {0.0f, 1.0f}, {110.0f, -110.0f}, "Back");
    engine::Button* home = AddButton(top->node(), "BtnHome", {0.0f, 1.0f}, {280.0f, -110.0f}, "Home");
    engine::Button* replay = AddButton(top->node(), "BtnReplay", {1.0f, 1.0f}, {-110.0f, -110.0f}, "Again");
    engine::Button* scale = AddButton(play->node(), "BtnScale", {1.0f, 0.0f}, {-110.0f, 420.0f}, "View");
    engine::Button* autoOn =
        AddButton(play->node(), "BtnAutoFillTestOn", {0.0f, 0.0f}, {110.0f, 420.0f}, "Auto");
    engine::Button* autoOff =
        AddButton(play->node(), "BtnAutoFillTestOff", {0.0f, 0.0f}, {280.0f, 420.0f}, "Stop");
    auto* cooldown = autoOn->node()->AddComponent<ButtonCooldown>();
    cooldown->ButtonAutofill = RefTo(autoOn);
    // The button's own text is its icon group; the seconds take its place during a cooldown.
    engine::RectTransform* icons = engine::CreateStretchedUiNode(autoOn->node(), "GroupImg");
    autoOn->node()->Find("Label")->SetParent(icons->node(), false);
    cooldown->GroupImg = RefTo(icons->node());
    engine::RectTransform* seconds = engine::CreateStretchedUiNode(autoOn->node(), "TextCooldown");
    auto* cooldownLabel = seconds->node()->AddComponent<engine::Label>();
    cooldownLabel->fontSize = 56.0f;
    cooldownLabel->color = glm::vec4(0.2f, 0.2f, 0.25f, 1.0f);
    cooldown->textCooldown = RefTo(cooldownLabel);
    engine::RectTransform* ring = engine::CreateUiNode(autoOn->node(), "ImageCooldown", {120.0f, 120.0f});
    engine::Image* ringImage = AddImage(ring, glm::vec4(0.3f, 0.6f, 1.0f, 0.35f), false);
    ringImage->border = 8.0f;
    ringImage->cornerRadius = 60.0f;
    cooldown->imageCooldown = RefTo(ringImage);
    engine::RectTransform* tapHint = engine::CreateUiNode(play->node(), "tut_Hand_Click", {160.0f, 160.0f});
    AddImage(tapHint, glm::vec4(1.0f, 0.9f, 0.6f, 0.8f), false)->cornerRadius = 80.0f;
    tapHint->node()->SetActive(false);
    engine::RectTransform* rotateHint =
        engine::CreateUiNode(play->node(), "tut_Hand_Rotate", {360.0f, 120.0f});
    AddImage(rotateHint, glm::vec4(1.0f, 0.9f, 0.6f, 0.8f), false)->cornerRadius = 60.0f;
    rotateHint->node()->SetActive(false);
    RateManager* rating = RatePopupBuilder::Build(scene, nullptr);
    auto* settings = play->node()->CreateChild("SettingController")->AddComponent<SettingController>();
    engine::Node* progressPopup = ui->CreateChild("PopupProcessController");
    auto* popupProcess = progressPopup->AddComponent<PopupProcessController>();
    progressPopup->SetActive(false);
    engine::RectTransform* winView = engine::CreateStretchedUiNode(ui, "GroupUIWinWhenOpenModel");
    winView->node()->SetActive(false);
    engine::Button* scaleReplay =
        AddButton(winView->node(), "BtnScaleRePlay", {1.0f, 0.0f}, {-110.0f, 420.0f}, "View");
    engine::Slider* fieldOfView = BuildFieldOfViewSlider(play->node());
    auto* fovFromSlider = fieldOfView->node()->AddComponent<scaleWithSlider>();
    fovFromSlider->slider = RefTo(fieldOfView);
    fovFromSlider->scale = GamePlayController::kFieldOfView;
    engine::RectTransform* blocker = engine::CreateStretchedUiNode(ui, "bloeckPanel");
    AddImage(blocker, glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
    blocker->node()->SetActive(false);

    auto* screen = ui->AddComponent<PopupUIGamePlay>();
    screen->InputController = RefTo(surface->node());
    screen->colorBucketController = RefTo(row);
    screen->fxWin = RefTo(fxWin);
    screen->fxWin2 = RefTo(fxWin2);
    screen->listVec3.assign(kSpawnPoints, glm::vec3(0.0f));
    screen->BtnBack = RefTo(back);
    ui->AddComponent<engine::EscapeTarget>()->control = RefTo(back);  // the rating offer comes with it
    screen->BtnHome = RefTo(home);
    screen->BtnReplay = RefTo(replay);
    screen->GroupUIPlay = RefTo(play->node());
    screen->GroupUIWinWhenOpenModel = RefTo(winView->node());
    screen->ScaleWithSlider = RefTo(fovFromSlider);
    screen->_panelRating = RefTo(rating);
    screen->popupRVGold = RefTo(popupGold);
    screen->SettingController = RefTo(settings);
    process->popupProcessController = RefTo(popupProcess);
    process->_panelRating = RefTo(rating);

    // --- the material and selection screens ---
    engine::Node* menus = scene.CreateRoot("Menus");
    menus->AddComponent<engine::Canvas>()->sortOrder = 5;
    auto* ball = menus->CreateChild("PopupChooseModelBall")->AddComponent<PopupChooseModelBall>();
    ball->node()->SetActive(false);
    auto* brick = menus->CreateChild("PopupChooseModelBrick")->AddComponent<PopupChooseModelBrick>();
    brick->node()->SetActive(false);
    auto* materials = menus->CreateChild("PopupChooseMateralModel")->AddComponent<PopupChooseMateralModel>();
    materials->PopupChooseModelBall = RefTo(ball);
    materials->PopupChooseModelBrick = RefTo(brick);
    auto* background = menus->CreateChild("PopupChageColorBg")->AddComponent<PopupChageColorBg>();
    background->node()->SetActive(false);

    auto* controller = controllerNode->AddComponent<GamePlayController>();
    controller->popupChooseModelBrick = RefTo(brick);
    controller->popupChooseModelBall = RefTo(ball);
    controller->popupChooseMateralModel = RefTo(materials);
    rating->gamePlayController = RefTo(controller);
    controller->UIGamePlay = RefTo(screen);
    controller->PrefabMarblesFillColorBall = ColoredMarbles::MakePrefab(ModelMaterial::Ball);
    controller->PrefabMarblesFillColorBrick = ColoredMarbles::MakePrefab(ModelMaterial::Brick);
    controller->RotateWithMouse = RefTo(rotation);
    controller->_cameraFollow = RefTo(rig);
    controller->bloeckPanel = RefTo(blocker->node());
    controller->Process = RefTo(process);
    controller->FindCenteroidPoint = RefTo(marker);
    controller->popupProcessController = RefTo(popupProcess);
    controller->popupChageColorBg = RefTo(background);
    controller->TransformParentModel = RefTo(modelParent);
    controller->ListPostion = spawnPoints;
    controller->BtnScale = RefTo(scale);
    controller->BtnScaleRePlay = RefTo(scaleReplay);
    // The slider's handle pauses play while it is held, so that the slider's field of view applies.
    const engine::Ref<GamePlayController> held = RefTo(controller);
    fieldOfView->onDown.Subscribe([held](engine::PointerEvent& e) {
        if (GamePlayController* c = held.get()) c->OnDownClick(e);
    });
    fieldOfView->onUp.Subscribe([held](engine::PointerEvent& e) {
        if (GamePlayController* c = held.get()) c->OnUpClick(e);
    });
    controller->BtnAutoFillTestOff = RefTo(autoOff);
    controller->BtnAutoFillTestOn = RefTo(cooldown);
    controller->tut_Hand_Click = RefTo(tapHint->node());
    controller->tut_Hand_Rotate = RefTo(rotateHint->node());
    ball->PopupGamePlay = RefTo(controller);
    brick->PopupGamePlay = RefTo(controller);
    screen->gamePlayController = RefTo(controller);
    input->_gamePlayController = RefTo(controller);
    input->_rotateWithMouse = RefTo(rotation);
}

}  // namespace game
