// The loading screen of the start-up scene: a fixed, timed script of status texts over a progress bar, then on
// the first run the age gate over a medium-rectangle ad, on later runs the AdMob interstitial handed on to the
// app-open ad, and last the switch to the game scene.
//
// Timing: every wait is game time, so the consent step (which starts after this screen and sets the time scale
// to 0) holds the whole script still until consent is settled. The one exception is the medium-rectangle wait
// before the gate, capped by 6 s of real time, checked once a frame in Update. The texts are shown on a timer;
// they do not follow the real start of the ad services.
#pragma once
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/Singleton.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

class AppOpenHandOff;
class UIPopupAgeSelect;

class MenuController : public Singleton<MenuController> {
  public:
    static constexpr const char* KeyFirstTime = "MenuController_FIRSTTIME";
    static constexpr double kTextStep = 1.25;     // each opening text
    static constexpr double kAdGrace = 0.75;      // interstitial request to the app-open request
    static constexpr double kMrecWaitLimit = 6.0; // real seconds
    static constexpr double kOpeningFill = 6.0;
    static constexpr double kClosingFill = 1.5;
    // Every text the loading screen shows in its first frame, one after the other.
    static std::string FirstTexts();

    // Which way this run went, for the automation dump.
    enum class Path { Opening, FirstRun, LaterRun };

    engine::Ref<engine::Label> _tmpTopBar;
    engine::Ref<engine::Label> _tmpTitleLoading;
    engine::Ref<engine::Label> _tmpDesLoading;
    engine::Ref<engine::Image> _imgLoadingFill;
    engine::Ref<UIPopupAgeSelect> _popupAgeSelect;
    engine::Ref<engine::Node> _popupLoading;
    engine::Ref<engine::Node> _goShowMREC;
    double _timeStartCheckMRec = std::numeric_limits<double>::infinity();
    bool _isPassMrecLoaded = false;

    int startupSceneIndex = 0;
    int gameSceneIndex = 1;

    MenuController();
    ~MenuController() override;

    void Awake() override;  // "KeyTut" = false on the first run, as the welcome screen does
    void Start() override;
    void Update() override;

    engine::Routine IE_LoadingPreSelectAge();
    engine::Routine IE_ShowPopupSelectAge();
    engine::Routine IE_LoadingAfterSelectAge();
    engine::Routine IE_LoadingAfterShowInters();
    engine::Routine IE_ShowAdsLoading(bool isShowInter);
    void ClosePopupSelectAge(bool isShowInter);  // the age gate closed: confirmed (true) or by itself (false)
    void SetTextTopBar(const std::string& text);

    // The app-open request of this start-up: made once, whichever of the ad hand-off and the gate asks first.
    void RequestAppOpen();

    Path path() const { return path_; }
    bool sceneSwitchRequested() const { return sceneSwitchRequested_; }
    bool appOpenRequested() const;
    std::string topBarText() const;
    float loadingFill() const;

  private:
    void ShowLoadingTexts(const std::string& topBar, const std::string& title, const std::string& description);
    void RestartFill(double duration);

    std::shared_ptr<AppOpenHandOff> handOff_;
    Path path_ = Path::Opening;
    bool sceneSwitchRequested_ = false;
};

}  // namespace game
