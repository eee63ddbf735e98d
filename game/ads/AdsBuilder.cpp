// The fake interstitial's panel is a canvas of its own under the services object, sorted above every screen
// and below the test ads, so the medium rectangle shows on it.
#include "game/ads/AdsBuilder.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdmobAOAManager.h"
#include "game/ads/AdmobBannerLoader.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleMobileAdsConsentController.h"
#include "game/ads/GoogleMobileAdsController.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenStyle.h"

namespace game {
namespace {

// Creates the ad components and sets the references they use to reach each other. The facade
// receives its fake-interstitial panel and close button, AdmobManager its collapsible banner, and
// the consent controller its consent helper. The builder only wires objects; apart from the close
// button's click handler, no ad logic lives here.
constexpr int kFakePanelSortOrder = 850;

void BuildIntersFakePanel(engine::Node& services, AdsManager& ads) {
    engine::Node* root = services.CreateChild("IntersFake");
    root->AddComponent<engine::Canvas>()->sortOrder = kFakePanelSortOrder;
    engine::Node* panel = kit::Stretch(root, "PanelIntersFake")->node();
    kit::Fill(panel, glm::vec4(0.05f, 0.06f, 0.1f, 0.96f), 0.0f, true);
    kit::Text(panel, "TxtAdvertisement", "Advertisement", 48, glm::vec4(0.85f, 0.88f, 1, 1), kit::kTop, {0, -160},
              {900, 80});
    engine::Button* close = kit::RoundButton(panel, "BtnCloseMrecFake", engine::icons::kClose, style::kText, kit::kTopRight,
                                             {-40, -40}, 120.0f);
    // The handler holds a Ref and checks it on each click, so a click that finds the facade gone
    // does nothing.
    engine::Ref<AdsManager> self(&ads);
    close->onClick.Subscribe([self] {
        if (AdsManager* manager = self.get()) manager->CloseIntersFake_OnClick();
    });
    ads._panelIntersFake = engine::Ref<engine::Node>(panel);
    ads._btnCloseMrecFake = engine::Ref<engine::Node>(close->node());
    // Starts hidden, because isIntersFakeOpen reads this panel's active flag and would otherwise
    // report an open ad from the start.
    panel->SetActive(false);
}

}  // namespace

void AdsBuilder::AddFacade(engine::Node& services) {
    auto* facade = services.AddComponent<AdsManager>();
    // Needs the facade to exist already, since the panel's references are written into it.
    BuildIntersFakePanel(services, *facade);
}

void AdsBuilder::AddAdmob(engine::Node& services) {
    auto* admob = services.AddComponent<AdmobManager>();
    auto* banner = services.CreateChild("AdmobBannerCollapsible")->AddComponent<AdmobBannerLoader>();
    admob->_bannerCollapsible = engine::Ref<AdmobBannerLoader>(banner);
}

void AdsBuilder::AddAppOpen(engine::Node& services) {
    services.AddComponent<AdmobAOAManager>();
}

void AdsBuilder::BuildConsent(engine::Scene& scene) {
    engine::Node* node = scene.CreateRoot("GoogleMobileAdsController");
    auto* consent = node->AddComponent<GoogleMobileAdsConsentController>();
    auto* controller = node->AddComponent<GoogleMobileAdsController>();
    // Both components share one node, so the controller and the helper it points to live and go
    // together.
    controller->_consentController = engine::Ref<GoogleMobileAdsConsentController>(consent);
}

}  // namespace game
