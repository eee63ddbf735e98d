// Fetches against a loopback server started by each test: what a good, partial or lying answer does to the
// variables, what is stored for the next run, and that no answer (or none at all) holds a frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/services/RemoteConfigControl.h"
#include "game/services/ServicesTestWorld.h"
#include "support/LoopbackServer.h"

namespace {

using game::EnumRemoteVarible;
using game::RemoteConfigControl;
using services_test::ServicesWorld;

// Matches part of a line, so a test can look for a fixed beginning such as "Fetch throttled until
// " whatever text follows it.
bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Recent())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

class RemoteFetchTest : public ::testing::Test {
protected:
    // The skip returns from SetUp before the store is opened, and gtest then does not run the test
    // body, so no test meets a null store. The seeded 33 and 9 differ from the defaults 30 and 2,
    // which lets a check tell a kept value from a default.
    void SetUp() override {
        if (!server_.ok()) GTEST_SKIP() << "python3 or openssl is missing";
        engine::Log::Clear();
        saves_ = engine::SaveStore::Open(":memory:");
        saves_->Save("RemoteVariable_inter_ad_capping_time", int64_t{33});
        saves_->Save("RemoteVariable_level_show_rate", int64_t{9});
    }
    // A run against `url`, stepped until its fetch was handled (or a bound of frames).
    std::unique_ptr<ServicesWorld> Run(const std::string& url) {
        sdk::SdkSettings settings;
        settings.remoteConfigUrl = url;
        auto w = std::make_unique<ServicesWorld>(settings, saves_.get());
        w->Start();
        // Each step also pauses 5 ms, so the bound of 1200 frames gives the fetch at least six
        // real seconds. The result is dropped: a fetch that was never handled shows up in the
        // caller's own checks.
        w->StepUntil([] { return RemoteConfigControl::Instance()->fetchesHandled() > 0; }, 1200);
        return w;
    }
    // Looked up on every call, because a test may run several worlds in turn and a kept reference
    // would belong to an earlier one.
    RemoteConfigControl& control() { return *RemoteConfigControl::Instance(); }

    test_support::LoopbackServer server_;
    // Owned by the fixture and lent to each world, so it outlives them and carries values from one
    // run to the next.
    std::unique_ptr<engine::SaveStore> saves_;
};

TEST_F(RemoteFetchTest, AGoodTemplateSetsAndStoresEveryVariableAndTheNextRunOfflineUsesThem) {
    {
        // The inner block ends this world before the offline one starts; only the store passes
        // between them.
        auto w = Run(server_.Http("/good"));
        ASSERT_EQ(control().fetchesHandled(), 1);
        EXPECT_TRUE(Logged("Fetch completed successfully!"));
        EXPECT_EQ(control().GetLong(EnumRemoteVarible::inter_ad_capping_time), 45);
        EXPECT_TRUE(control().GetBool(EnumRemoteVarible::offline_play_on_off));
        EXPECT_EQ(control().GetString(EnumRemoteVarible::OPEN_AD_UNIT_ID), "unit-from-server");
        // A key the template lacks takes its authored default.
        EXPECT_EQ(control().GetLong(EnumRemoteVarible::open_ad_capping_time), 60);
        for (const game::RemoteVariableInfo* v : control().Variables())
            EXPECT_TRUE(saves_->KeyExists("RemoteVariable_" + v->Name)) << v->Name;
    }
    ServicesWorld offline({}, saves_.get(), /*network=*/false);
    offline.Start();
    offline.Step(120);
    EXPECT_EQ(control().GetLong(EnumRemoteVarible::inter_ad_capping_time), 45);
    EXPECT_EQ(control().GetString(EnumRemoteVarible::OPEN_AD_UNIT_ID), "unit-from-server");
    // Origin tells a stored value from a fetched or default one. Index 6 depends on the order in
    // which the control lists its variables.
    EXPECT_EQ(control().Variables()[6]->origin, game::RemoteVariableInfo::Origin::Stored);
}

TEST_F(RemoteFetchTest, AKeyMissingFromAGoodTemplateFallsBackToItsDefaultNotItsStoredValue) {
    auto w = Run(server_.Http("/partial"));
    // SetUp stored 9, so reading 2 shows that the default replaced the stored value, and the next
    // line shows that it was written back too.
    EXPECT_EQ(control().GetLong(EnumRemoteVarible::level_show_rate), 2);
    EXPECT_EQ(saves_->Load<int64_t>("RemoteVariable_level_show_rate"), 2);
}

TEST_F(RemoteFetchTest, AValueOfTheWrongTypeKeepsTheVariableAndIsLogged) {
    auto w = Run(server_.Http("/wrongtype"));
    EXPECT_EQ(control().GetLong(EnumRemoteVarible::inter_ad_capping_time), 33);
    EXPECT_EQ(saves_->Load<int64_t>("RemoteVariable_inter_ad_capping_time"), 33);
    EXPECT_TRUE(Logged("remote variable inter_ad_capping_time: \"soon\" is no LongValue"));
    // The misfit is refused on its own: this variable still moves from the stored 9 to the 5 of
    // the same answer.
    EXPECT_EQ(control().GetLong(EnumRemoteVarible::level_show_rate), 5);
}

TEST_F(RemoteFetchTest, FailedOrRefusedFetchesChangeNothing) {
    struct Case {
        const char* name;
        std::string url;
        const char* trace;
    };
    // The self-signed case asks for the same path that succeeds over plain HTTP, so the connection
    // and not the template makes it fail. The last column is text that must appear in the log
    // besides the general error line.
    const Case cases[] = {
        {"garbage", server_.Http("/garbage"), "Fetch failed for unknown reason"},
        {"a server error", server_.Http("/500"), "Fetch failed for unknown reason"},
        {"throttled", server_.Http("/429"), "Fetch throttled until "},
        {"a redirect to another scheme", server_.Http("/redirect"), "Fetch failed for unknown reason"},
        {"a self-signed certificate", server_.Https("/good"), "Fetch failed for unknown reason"},
        {"nothing listening", "http://127.0.0.1:9/good", "Fetch failed for unknown reason"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line left by the previous case could satisfy the checks of this one.
        engine::Log::Clear();
        auto w = Run(c.url);
        // A failed fetch counts as handled as well, which is what lets Run stop before its frame
        // bound.
        ASSERT_EQ(control().fetchesHandled(), 1);
        EXPECT_TRUE(Logged("Fetch encountered an error."));
        EXPECT_TRUE(Logged(c.trace));
        EXPECT_EQ(control().GetLong(EnumRemoteVarible::inter_ad_capping_time), 33);
        EXPECT_EQ(control().GetLong(EnumRemoteVarible::level_show_rate), 9);
        // SetUp never stores this variable, so its absence shows that a failed fetch does not
        // write defaults either. The store is shared by all cases, so a stray write would also
        // fail the later ones.
        EXPECT_FALSE(saves_->KeyExists("RemoteVariable_offline_play_on_off"));
    }
}

TEST_F(RemoteFetchTest, AServerThatNeverAnswersHoldsNoFrameAndTheRunEndsAtOnce) {
    sdk::SdkSettings settings;
    settings.remoteConfigUrl = server_.Http("/hang");
    auto w = std::make_unique<ServicesWorld>(settings, saves_.get());
    w->Start();
    // These steps have no real pause between them. All 90 frames complete while the request is
    // still open, so no frame waits for the answer.
    w->Step(90);
    EXPECT_TRUE(w->sdk().remoteConfig().fetchInFlight());
    EXPECT_EQ(control().fetchesHandled(), 0);
    EXPECT_EQ(w->world().time().frameCount(), 90u);
    EXPECT_EQ(control().GetLong(EnumRemoteVarible::inter_ad_capping_time), 33);
    w.reset();   // cancels the request; a hang here would time the test out
}

TEST(RemoteFetchWithoutServerTest, ASecondReadyAnswerFetchesAgainAndChecksWaitInGameTime) {
    ServicesWorld w;
    w.sdk().firebaseApp().SetAnswerDelay(1.5);
    w.Start();
    // A pause of 0 runs the frames without sleeping, since the delayed answers come in game time.
    // With answers 1.5 s late, a second check goes out before the first is answered, and each
    // ready answer starts its own fetch.
    w.StepUntil([&] { return w.sdk().firebaseApp().checksAnswered() >= 2; }, 400, 0);
    w.Step(2);   // the fetch's own answer comes a frame later
    EXPECT_EQ(w.sdk().firebaseApp().checksAsked(), 2);
    EXPECT_EQ(w.sdk().remoteConfig().fetchesAsked(), 2);
    EXPECT_EQ(RemoteConfigControl::Instance()->fetchesHandled(), 2);

    ServicesWorld paused;
    paused.sdk().firebaseApp().SetReadiness(sdk::FirebaseApp::Readiness::Silent);
    // Set before Start, so game time stands still from the first frame and only the initial check
    // goes out during the 300 frames.
    paused.world().time().SetTimeScale(0.0f);
    paused.Start();
    paused.Step(5 * 60);
    EXPECT_EQ(paused.sdk().firebaseApp().checksAsked(), 1);
    paused.world().time().SetTimeScale(1.0f);
    // Three seconds of running time bring three more checks, one a second, for four in all; the
    // extra frame lets the third fall due.
    paused.Step(3 * 60 + 1);
    EXPECT_EQ(paused.sdk().firebaseApp().checksAsked(), 4);
    paused.Step(120 * 60);
    // Another 120 s at one check a second would reach 124, so a count of 60 shows that the checks
    // stop at a limit.
    EXPECT_EQ(paused.sdk().firebaseApp().checksAsked(), 60);
}

}  // namespace
