// What a prompt does with the ads facade: with the medium-rectangle ad: note whether it was showing and hide it while the prompt is
// up, then bring it back when the prompt goes. Through the ads facade; without one it does nothing.
#pragma once

namespace game {

class MrecSwap {
public:
    static bool IsShowing();   // the facade's medium rectangle is on screen
    static void Hide();
    static void Show();
    static void RetryAds();    // the connection is back: the ads service may start now if it never did
};

}  // namespace game
