// The connectivity gate in the real game scene: the remote switch decides whether a lost connection stops the
// game; once up, only a connection takes the panel down.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/engagement/PanelNoInternet.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/services/RemoteConfigControl.h"

using game::PanelNoInternet;

namespace {

class GateWorld : public gameplay_test::GameplayWorld {
public:
    PanelNoInternet& panel() { return *Find<PanelNoInternet>("NoInternet"); }
    void Switch(bool on) {
        std::string error;
        ASSERT_TRUE(game::RemoteConfigControl::Instance()->ApplyFetchedValue("offline_play_on_off",
                                                                             on ? "true" : "false", error))
            << error;
    }
    bool covered() { return panel()._content->activeSelf() && panel().ImageBlockClickAdsNative->activeSelf(); }
    float timeScale() { return world().time().timeScale(); }
};

TEST(PanelNoInternetTest, WithTheSwitchOffALostConnectionChangesNothing) {
    GateWorld g;
    g.Switch(false);
    g.platform().SetNetworkOverride(false);
    g.Step(3);
    EXPECT_FALSE(g.panel().isShow());
    EXPECT_FALSE(g.covered());
    EXPECT_FLOAT_EQ(g.timeScale(), 1.0f);
}

TEST(PanelNoInternetTest, WithTheSwitchOnTheGameStopsUntilTheConnectionIsBack) {
    GateWorld g;
    g.Switch(true);
    g.platform().SetNetworkOverride(false);
    g.Step();
    EXPECT_TRUE(g.panel().isShow());
    EXPECT_TRUE(g.covered());
    EXPECT_FLOAT_EQ(g.timeScale(), 0.0f);
    const double gameTime = g.world().time().time();
    g.Step(30);
    EXPECT_DOUBLE_EQ(g.world().time().time(), gameTime);   // stood still
    // Switched off remotely while up: the panel still waits for a connection.
    g.Switch(false);
    g.Step(5);
    EXPECT_TRUE(g.panel().isShow());
    // The button cannot open settings headless: it says how instead, and the panel stays.
    g.panel()._btnOk->onClick.Invoke();
    EXPECT_TRUE(g.panel()._txtHowTo->node()->activeSelf());
    EXPECT_TRUE(g.panel().isShow());
    g.platform().SetNetworkOverride(true);
    g.Step();
    EXPECT_FALSE(g.panel().isShow());
    EXPECT_FALSE(g.covered());
    EXPECT_FLOAT_EQ(g.timeScale(), 1.0f);
}

TEST(PanelNoInternetTest, GoingDownSetsTheTimeScaleToOneWhateverItWas) {
    GateWorld g;
    g.Switch(true);
    g.world().time().SetTimeScale(0.5f);
    g.platform().SetNetworkOverride(false);
    g.Step();
    EXPECT_FLOAT_EQ(g.timeScale(), 0.0f);
    g.platform().SetNetworkOverride(true);
    g.Step();
    EXPECT_FLOAT_EQ(g.timeScale(), 1.0f);
}

}  // namespace
