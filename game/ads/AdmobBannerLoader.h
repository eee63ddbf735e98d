// The holder of the AdMob banner view: it creates the view at the bottom of the screen, loads it (in its
// collapsible form when asked) and shows, hides or destroys it. Loads report through OnLoadSuccess/OnLoadFail.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace sdk {
class AdmobBannerView;
class AdmobSdk;
}  // namespace sdk

namespace game {

class AdmobBannerLoader : public engine::Component {
  public:
    std::string _bannerAdUnitId = "ca-app-pub-3940256099942544/2014213617";
    bool _isCollapsible = true;
    std::function<void()> OnLoadSuccess;
    std::function<void()> OnLoadFail;

    AdmobBannerLoader();
    ~AdmobBannerLoader() override;

    void OnDestroy() override;

    void SetID(const std::string& id) { _bannerAdUnitId = id; }
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool hasView() const { return static_cast<bool>(_bannerView); }
    bool visible() const;

  private:
    sdk::AdmobSdk* admob() const;  // null: no AdMob in this world (nothing loads)
    void CreateBannerView();

    std::unique_ptr<sdk::AdmobBannerView> _bannerView;
};

}  // namespace game
