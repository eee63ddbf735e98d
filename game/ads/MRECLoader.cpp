// An MREC another view had shown goes back to that view's place; one only this loader showed is hidden.
#include "game/ads/MRECLoader.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdsManager.h"

namespace game {

void MRECLoader::OnEnable() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const glm::vec2 size = ads->GetMRecScreenSize();
    const glm::vec4 safe = world().hasPlatform() ? world().platform().safeArea() : glm::vec4(0, 0, 540, 960);
    _isShowMREC = ads->IsMrecShow;
    _mrecPosition = ads->MRECPosition;
    ads->ShowMRec(glm::vec2((safe.z - size.x) * _percentX, (safe.w - size.y) * _percentY));
}

void MRECLoader::OnDisable() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    if (_isShowMREC) ads->ShowMRec(_mrecPosition);
    if (_isForceHideMrecOnDisable || !_isShowMREC) ads->HideMRec();
}

}  // namespace game
