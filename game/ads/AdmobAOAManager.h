// The AdMob app-open ad. No app-open ad loads yet, so a show request only logs, as for an ad not loaded.
#pragma once
#include "game/data/Singleton.h"

namespace game {

class AdmobAOAManager : public Singleton<AdmobAOAManager> {
  public:
    void ShowAd();  // shows a loaded, unexpired app-open ad; otherwise logs
    int showRequests = 0;
};

}  // namespace game
