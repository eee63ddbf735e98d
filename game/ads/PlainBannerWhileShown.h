// While its screen is shown, the AdMob banner is asked for in its plain form: the in-game screen carries it,
// because a collapsible banner opening large there covers the colour buckets and the auto-fill button. The
// banner cycle, its loads and what it reports are unchanged; only the request's collapsible extra is left out.
#pragma once
#include "engine/core/Component.h"

namespace game {

class PlainBannerWhileShown : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool hadCollapsible_ = true;  // the authored form, put back when the screen goes
    bool holding_ = false;
};

}  // namespace game
