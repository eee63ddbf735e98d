// A headless game world for the gameplay tests: the real game scene on a manual clock, a save store in
// memory, input routed through the UI to the touch surface, and the trigger pass. Models are opened the way a
// pick in a selection screen opens them, from the content or from a scratch content folder with templates of
// its own.
#pragma once
#include <cstdlib>
#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "game/data/DataUser.h"
#include "game/data/TypeModel.h"
#include "game/engagement/RateManager.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/PartTheModel.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/PopupChooseMateralModel.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupChooseModelBrick.h"
#include "game/screens/PopupProcessController.h"
#include "game/screens/PopupUIGamePlay.h"
#include "game/services/AnalyticsManager.h"

namespace gameplay_test {

inline std::filesystem::path SourceDir() {
    return std::filesystem::path(MOSAIC_SOURCE_DIR);
}

// A scratch content folder: the game's palette and catalogues, the hand-made fixture templates, and any
// template a test writes with AddTemplate.
class ScratchContent {
  public:
    explicit ScratchContent(const std::string& name) {
        const char* base = std::getenv("MOSAIC_TEST_TMP");
        // One folder per process: CTest runs the cases of one fixture side by side.
        root_ = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                ("gameplay-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        const auto copy =
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy(SourceDir() / "content" / "Data", root_ / "Data", copy);
        std::filesystem::copy(SourceDir() / "tests" / "fixtures" / "templates", root_, copy);
    }
    const std::filesystem::path& root() const { return root_; }

    // A ball or brick template of `type` with parts of the given colour keys; marbles are a unit apart in x.
    void AddTemplate(game::TypeModel type, const std::vector<std::vector<int>>& partKeys) {
        const bool brick = game::MaterialOf(type) == game::ModelMaterial::Brick;
        nlohmann::json parts = nlohmann::json::array();
        for (std::size_t p = 0; p < partKeys.size(); ++p) {
            nlohmann::json marbles = nlohmann::json::array();
            for (std::size_t m = 0; m < partKeys[p].size(); ++m)
                marbles.push_back(
                    {{"position", {static_cast<double>(m % 40), static_cast<double>(m / 40), 0.0}},
                     {"Number", partKeys[p][m]}});
            parts.push_back({{"name", "Part_" + std::to_string(p + 1)},
                             {"typePart", static_cast<int>(partKeys.size() - 1 - p)},
                             {"resetVector3", {0.0, 3.0 * static_cast<double>(p), 0.0}},
                             {"marbles", marbles}});
        }
        nlohmann::json model = {
            {"format", "mosaic3d-model-template"},
            {"version", 1},
            {"name", std::string(game::NameOf(type))},
            {"type", std::string(game::NameOf(type))},
            {"material", brick ? "Brick" : "Ball"},
            {"mesh", brick ? "MeshDefaultBrick" : "MeshDefault"},
            {"rotation", {0.0, 180.0, 0.0}},
            {"scale", {1.0, 1.0, 1.0}},
            {"parts", parts},
            {"MiddleToRotate", {{"name", "MiddleToRotate"}, {"position", {0, 0, 0}}, {"scale", {1, 1, 1}}}}};
        const auto folder = root_ / (brick ? "PrefabModelBrick" : "PrefabModelBall");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (std::string(game::NameOf(type)) + ".json")) << model.dump();
    }

  private:
    std::filesystem::path root_;
};

class GameplayWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    // On the touch surface, clear of the bucket row, the bar and the buttons (canvas units, bottom-left
    // origin).
    static constexpr glm::vec2 kSurfacePoint{540.0f, 1100.0f};

    // `savedRecord`, when given, is in the store under "DataAllModel" before the game starts.
    explicit GameplayWorld(const std::filesystem::path& contentRoot = SourceDir() / "content",
                           const nlohmann::json& savedRecord = nullptr)
        : saves_(engine::SaveStore::Open(":memory:")), prefs_(*saves_), resources_(contentRoot) {
        if (!savedRecord.is_null()) saves_->Save("DataAllModel", savedRecord);
        platform_.SetHeadless(true);
        platform_.SetNetworkOverride(true);
        world_ = std::make_unique<engine::World>(
            engine::WorldServices{nullptr, saves_.get(), &prefs_, &resources_, &platform_, 1});
        input_.SetRaycaster(&raycaster_);
        input_.Attach(*world_);
        physics_.Attach(*world_);
        game::RegisterGameScenes(world_->scenes());
        world_->scenes().LoadScene(game::kGameSceneIndex);
        Step();
    }
    ~GameplayWorld() {
        input_.Detach(*world_);
        physics_.Detach();
        world_.reset();
    }

    engine::World& world() { return *world_; }
    engine::SaveStore& saves() { return *saves_; }
    engine::Platform& platform() { return platform_; }
    engine::Input& input() { return input_; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kFrame);
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    // The material button, then the pick of the model's tile; the follow-up runs at once (no ads).
    void Open(game::TypeModel type) {
        game::PopupChooseMateralModel* materials =
            Find<game::PopupChooseMateralModel>("Menus/PopupChooseMateralModel");
        if (game::MaterialOf(type) == game::ModelMaterial::Brick) {
            materials->OnClickBtnMagnetBrick();
            Find<game::PopupChooseModelBrick>("Menus/PopupChooseModelBrick")->PickModel(type);
        } else {
            materials->OnClickBtnMagnetBall();
            Find<game::PopupChooseModelBall>("Menus/PopupChooseModelBall")->PickModel(type);
        }
    }

    // The middle of a widget on the canvas, where a press lands on it.
    static glm::vec2 CanvasCentre(engine::Node* widget) {
        return widget->GetComponent<engine::RectTransform>()->canvasRect().center();
    }
    void Press(glm::vec2 at = kSurfacePoint) { input_.Queue({engine::PointerAction::Press, 0, at, 0}); }
    void Release(glm::vec2 at = kSurfacePoint) { input_.Queue({engine::PointerAction::Release, 0, at, 0}); }
    void Tap() {
        Press();
        Step();
        Release();
        Step();
    }

    game::GamePlayController* controller() { return Find<game::GamePlayController>("GamePlayController"); }
    game::ModelController* model() { return controller()->model.get(); }
    game::PartTheModel* part(int index) {
        return model()->PartTheModelList[static_cast<std::size_t>(index)].get();
    }
    game::PopupUIGamePlay* screen() { return Find<game::PopupUIGamePlay>("PopupUIGamePlay"); }
    game::PopupProcessController* progressPopup() {
        return Find<game::PopupProcessController>("PopupUIGamePlay/PopupProcessController");
    }
    // The progress popup opened at a quarter pauses play until its continue button is tapped; true when it
    // was up. The rating prompt that comes with it is closed first, unanswered, as by its backdrop, and
    // given the moment it takes to slide away (it takes every touch until it has).
    bool ContinueFromProgressPopup() {
        if (game::RateManager* rate = rating(); rate && rate->isShown()) {
            rate->HidePopup();
            Seconds(0.25);
        }
        game::PopupProcessController* popup = progressPopup();
        if (!popup || !popup->node()->activeInHierarchy() || !popup->btnContinue) return false;
        popup->btnContinue->onClick.Invoke();
        return true;
    }
    game::RateManager* rating() { return Find<game::RateManager>("RateManager"); }
    // A player who has rated the game: the rating prompt is never offered again.
    void RateOnce() { game::RateManager::SetIsRated(true); }
    // Names of the analytics events sent so far, oldest first.
    std::vector<std::string> analyticsEvents() { return game::AnalyticsManager::Instance()->SentEventNames(); }
    game::DataModelRef record(game::TypeModel type) {
        return game::DataUser::I()->dataUserAllModel.Find(type);
    }
    // The record as the save store holds it: {"IsDone":..., "DataPartTheModel": [[key, part], ...]} or null.
    nlohmann::json stored(game::TypeModel type) {
        if (!saves_->KeyExists("DataAllModel")) return nullptr;
        const nlohmann::json all = saves_->Load<nlohmann::json>("DataAllModel");
        for (const auto& entry : all.at("DataAll"))
            if (entry.at(0).get<int>() == static_cast<int>(type)) return entry.at(1);
        return nullptr;
    }

    template <class T>
    T* Find(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::Scene* scene = world_->scenes().GetSceneByBuildIndex(game::kGameSceneIndex);
        engine::Node* root = scene->FindRoot(path.substr(0, slash));
        engine::Node* node = slash == std::string::npos || !root ? root : root->Find(path.substr(slash + 1));
        return node ? node->GetComponent<T>() : nullptr;
    }

  private:
    std::unique_ptr<engine::SaveStore> saves_;
    engine::PrefStore prefs_;
    engine::Resources resources_;
    engine::Platform platform_;
    engine::Input input_;
    engine::UiRaycaster raycaster_;
    engine::Physics physics_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace gameplay_test
