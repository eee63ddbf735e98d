// One native-ad slot in a selection list. When the slot starts it asks AdMob for one native ad (unless
// native ads are switched off or removed); the loaded event only keeps the ad, and the next frame fills the
// views: icon, headline, call to action and advertiser. A slot whose ad fails keeps its placeholder.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine
namespace sdk {
class AdmobAdLoader;
class AdmobSdk;
class NativeAd;
}  // namespace sdk

namespace game {

class NativeAdsUI : public engine::Component {
  public:
    engine::Ref<engine::Node> _content;  // the filled ad
    engine::Ref<engine::Node> _loading;  // the placeholder shown until the ad arrives
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _adChoices;
    engine::Ref<engine::Label> _adHeadline;
    engine::Ref<engine::Label> _adCallToAction;  // on the call-to-action button
    engine::Ref<engine::Label> _adAdvertiser;

    bool nativeAdLoaded = false;
    std::shared_ptr<sdk::NativeAd> nativeAd;

    NativeAdsUI();
    ~NativeAdsUI() override;

    void Start() override;
    void Update() override;

    bool requested() const { return static_cast<bool>(loader_); }
    bool filled() const { return filled_; }
    bool failed() const { return failed_; }  // the request answered with no ad: nothing more will come

  private:
    void RequestNativeAd();

    std::unique_ptr<sdk::AdmobAdLoader> loader_;
    bool filled_ = false;
    bool failed_ = false;
};

}  // namespace game
