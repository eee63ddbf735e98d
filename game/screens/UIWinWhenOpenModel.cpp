// The anchor moves in the model's own units, so the raise is the same for every model size.
#include "game/screens/UIWinWhenOpenModel.h"

#include "engine/core/Node.h"
#include "game/ads/AdmobManager.h"
#include "game/screens/RectAdView.h"

namespace game {

void UIWinWhenOpenModel::OnEnable() {
    if (engine::Node* anchor = ObjScaleModel.get()) anchor->SetLocalPosition({0.0f, 0.045f, -0.015f});
    RectAdView::Open(sdk::AdViewPosition::BottomCenter);
}

void UIWinWhenOpenModel::OnDisable() {
    RectAdView::Close();
    if (engine::Node* anchor = ObjScaleModel.get()) anchor->SetLocalPosition({0.0f, 0.0f, -0.015f});
}

void UIWinWhenOpenModel::ButtonHideBanner() {
    if (AdmobManager* admob = AdmobManager::Instance()) admob->HideBanner();
}

}  // namespace game
