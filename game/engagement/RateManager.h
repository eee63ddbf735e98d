// The rating prompt. Its popup (stars, feedback panel, in-app review) is not built yet: an offer is counted
// and written to the log, and answers that no prompt was shown, so callers go on as when the player has
// rated.
#pragma once
#include "engine/core/Component.h"

namespace game {

class RateManager : public engine::Component {
  public:
    // Offers the prompt; true when it is shown. Today: always false (no popup to show), with a trace.
    bool ShowIfSatisfiedCondition(bool isShowImmediate, bool _isNoShowPopup);

    int offerCount() const { return offers_; }  // offers made so far (tests and the state dump read it)

  private:
    int offers_ = 0;
};

}  // namespace game
