// What the analytics manager sends, as the local stream records it: names and parameters in order, the
// user-property step across days, the stream file itself, and the upload to a loopback collector.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <set>

#include "engine/core/WallClock.h"
#include "engine/net/HttpTransfer.h"
#include "engine/store/LocalDateTime.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ServicesTestWorld.h"
#include "support/LoopbackServer.h"

namespace {

using game::AnalyticsManager;
using services_test::ServicesWorld;

// Gives a test an empty directory of its own, under MOSAIC_TEST_TMP when that is set and the
// system's temporary directory otherwise. The process id keeps parallel runs apart, and anything
// left under the same name is removed first, since old queue or stream files would change the
// counts.
std::filesystem::path ScratchDir(const std::string& name) {
    const char* base = std::getenv("MOSAIC_TEST_TMP");
    auto dir = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
               ("analytics-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Parses one JSON object per line, keeping the keys in their written order. A missing file gives
// an empty list, while a torn or blank line makes parse throw and so fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

// The newest recorded event. Something must have been recorded already, as back() needs an entry
// to return.
const sdk::StreamEvent& Last(ServicesWorld& w) { return w.sdk().stream().recent().back(); }

TEST(AnalyticsTest, EveryOperationSendsItsNameAndParametersInOrder) {
    ServicesWorld w;
    w.sdk().firebaseApp().SetReadiness(sdk::FirebaseApp::Readiness::Silent);
    w.Start();
    w.Step();
    AnalyticsManager& a = *AnalyticsManager::Instance();
    using P = nlohmann::ordered_json;
    struct Case {
        std::function<void()> send;
        const char* name;
        P parameters;
    };
    // The expected names are exact: the checkpoint call glues its prefix on without a separator,
    // so "checkpoint_pick_item" becomes "check_pointcheckpoint_pick_item". For ads, an empty
    // placement is sent when no error is given, but an empty placement with an error sends no
    // parameters at all; a filled placement with an error sends both.
    const Case cases[] = {
        {[&] { a.LogEvent("Click_Open_ Auto Fill"); }, "Click_Open_ Auto Fill", P::object()},
        {[&] { a.LogEventCheckPoint("checkpoint_pick_item"); }, "check_pointcheckpoint_pick_item", P::object()},
        {[&] { a.LogAdsEvent("inters_call_show", ""); }, "inters_call_show", P{{"placement", ""}}},
        {[&] { a.LogAdsEvent("inters_call_show", "", "no fill"); }, "inters_call_show", P::object()},
        {[&] { a.LogAdsEvent("inters_displayed", "menu", "x"); }, "inters_displayed",
         P{{"placement", "menu"}, {"error", "x"}}},
        {[&] { a.LogLevelStartEvent("3"); }, "level_start", P{{"level", "3"}}},
        {[&] { a.LogLevelStartNoParamEvent(); }, "level_start", P::object()},
        {[&] { a.LogLevelCompleteEvent("3"); }, "level_complete", P{{"level", "3"}}},
        {[&] { a.LogLevelCompleteNoParamEvent(); }, "level_complete", P::object()},
        {[&] { a.LogLevelFailEvent("3", "2"); }, "level_fail", P{{"level", "3"}, {"failcount", "2"}}},
        {[&] { a.LogLevelFailNoParamEvent(); }, "level_fail", P::object()},
        {[&] { a.LogEarnVirtualCurrencyEvent("gold", "50", "daily"); }, "earn_virtual_currency",
         P{{"virtualCurrencyName", "gold"}, {"value", "50"}, {"source", "daily"}}},
        {[&] { a.LogSpendVirtualCurrencyEvent("gold", "20", "Flag_UK"); }, "spend_virtual_currency",
         P{{"virtualCurrencyName", "gold"}, {"value", "20"}, {"item_name", "Flag_UK"}}},
    };
    for (const Case& c : cases) {
        c.send();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Last(w).name, c.name);
        // Comparing the dumped text makes the order of the parameters count as well as their
        // values: level must come before failcount.
        EXPECT_EQ(Last(w).parameters.dump(), c.parameters.dump());
        EXPECT_EQ(Last(w).service, "firebase");
    }
    // The service refuses a nameless event; the manager logs that and goes on.
    const std::size_t before = w.sdk().stream().recent().size();
    a.LogEvent("");
    EXPECT_EQ(w.sdk().stream().recent().size(), before);
}

TEST(AnalyticsTest, DaysPlayedCountsNewDaysOfTheMonthAndIsStoredOnlyThen) {
    auto saves = engine::SaveStore::Open(":memory:");
    const int64_t day = 86'400'000;
    // The start is given in local time and converted, so 9:00 on 10 March falls on that calendar
    // day in whatever time zone the test runs.
    const int64_t start = *engine::LocalDateTime{2026, 3, 10, 9, 0, 0, 0}.ToUtcMilliseconds();
    // Each call is a fresh launch over the same store: only what the earlier runs saved carries
    // over. The clock is set before Start() so that the manager sees the chosen day from the
    // beginning.
    auto run = [&](int64_t at) {
        ServicesWorld w({}, saves.get());
        w.world().wallClock().StartAt(at, *w.world().manualClock());
        w.Start();
        w.Step(3);
        return w.sdk().analytics().userProperties();
    };
    auto first = run(start);
    EXPECT_EQ(first["days_played"], "1");
    EXPECT_EQ(first["retent_type"], "0");
    EXPECT_EQ(first["level"], "1");
    EXPECT_FALSE(saves->KeyExists("days_played"));
    // The next calendar day raises the count from 1 to 2, and only now does the key appear in the
    // store.
    EXPECT_EQ(run(start + day)["days_played"], "2");
    EXPECT_EQ(saves->Load<int>("days_played"), 2);
    EXPECT_EQ(run(start + day + 3'600'000)["days_played"], "1");   // later the same day
    saves->Save("firstTimePlay", engine::LocalDateTime{2026, 3, 1, 8, 0, 0, 0});
    // Five days after the start is 15 March at 9:00; against a first play on 1 March at 8:00 that
    // makes 14 days.
    EXPECT_EQ(run(start + 5 * day)["retent_type"], "14");
}

TEST(AnalyticsTest, TheStreamIsPrivateOneObjectALineAndRotatesBySize) {
    const auto dir = ScratchDir("stream");
    // The second argument is the size limit in bytes that the rotation below is measured against.
    sdk::EventStream stream(dir, 2000);
    stream.SetWallClock([] { return int64_t{1766563200250}; });
    // The keys are given as b then a, so a stream that sorted them would fail the dump comparison
    // below.
    stream.Append("firebase", "event", "pick_model_Flag_UK", {{"b", "1"}, {"a", "2"}});
    struct stat st {};
    ASSERT_EQ(::stat((dir / "analytics.jsonl").c_str(), &st), 0);
    // The mask keeps only the permission bits; 0600 lets the owner read and write and gives nobody
    // else access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["time"], "2025-12-24T08:00:00.250Z");
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"b":"1","a":"2"})");
    // Forty more lines pass the 2000-byte limit together, so older ones must move to
    // analytics.1.jsonl while the newest, e39, stays in the current file.
    for (int i = 0; i < 40; ++i) stream.Append("firebase", "event", "e" + std::to_string(i));
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.1.jsonl"));
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), 2000u);
    EXPECT_EQ(ReadLines(dir / "analytics.jsonl").back()["name"], "e39");
}

// A GET of the collector's control page, bounded by the transfer's own timeouts.
std::string Get(const std::string& url) {
    std::string body;
    // Atomic because the callback may run on another thread; body is filled before the flag is
    // raised, so whoever sees the flag also sees the full text.
    std::atomic<bool> done{false};
    {
        engine::HttpTransfer t({url}, [&](engine::HttpResponse r) {
            body = r.body;
            done = true;
        });
        // Waits at most 400 times 10 ms, about 4 s. Without an answer the body stays empty, which
        // a caller parsing it as JSON sees as an exception.
        for (int i = 0; i < 400 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return body;
}

TEST(AnalyticsUploadTest, EventsWaitOnDiskWhileTheCollectorIsDownAndArriveOnceAfterARestart) {
    test_support::LoopbackServer server;
    if (!server.ok()) GTEST_SKIP() << "python3 or openssl is missing";
    const auto dir = ScratchDir("upload");
    // The collector is taken down before the first world exists, so nothing from that run can slip
    // through.
    Get(server.Http("/control/down"));
    sdk::SdkSettings settings;
    // The three worlds below share this directory, and it is the only thing that carries the queue
    // from one run to the next.
    settings.dataDir = dir;
    settings.analyticsUrl = server.Http("/collect");
    std::set<std::string> sent;
    {
        ServicesWorld w(settings);
        w.Start();
        for (int i = 0; i < 150; ++i) AnalyticsManager::Instance()->LogEvent("event_" + std::to_string(i));
        // A backoff of a second or more shows that an upload was tried and failed, so the zero
        // batches below are not just a run that ended too early.
        w.StepUntil([&] { return w.sdk().uploads()->backoffSeconds() >= 1.0; }, 300);
        EXPECT_EQ(w.sdk().uploads()->batchesSent(), 0);
        // The ids are taken from the stream rather than from the loop above, so events the manager
        // sends by itself are followed as well.
        for (const sdk::StreamEvent& e : w.sdk().stream().recent()) sent.insert(e.id);
        // The run ends here with its events still queued, the way a killed one leaves them.
    }
    EXPECT_EQ(Get(server.Http("/control/received")), "[]");
    Get(server.Http("/control/up"));
    {
        ServicesWorld again(settings);
        again.sdk().firebaseApp().SetReadiness(sdk::FirebaseApp::Readiness::Silent);
        again.Start();
        // At least, not exactly: this run may queue events of its own on top of those it
        // inherited.
        ASSERT_GE(again.sdk().uploads()->length(), sent.size());
        again.StepUntil([&] { return again.sdk().uploads()->length() == 0; }, 600);
        again.Step(2);
    }
    // What the collector took is not sent again by a later run.
    ServicesWorld third(settings);
    // This world is never started, so its length is what it found on disk; anything above zero
    // would be sent a second time.
    EXPECT_EQ(third.sdk().uploads()->length(), 0u);
    const auto received = nlohmann::json::parse(Get(server.Http("/control/received")));
    // A multiset keeps repeats, so a count of 1 means delivered and not duplicated. The set
    // comparison at the end extends that to ids outside the first run.
    std::multiset<std::string> ids(received.begin(), received.end());
    for (const std::string& id : sent) EXPECT_EQ(ids.count(id), 1u) << id;
    EXPECT_EQ(ids.size(), received.size());
    EXPECT_EQ(std::set<std::string>(received.begin(), received.end()).size(), received.size());
}

// A line the queue file could not take is still sent, but it must not count as one of the file's lines:
// counted, it would make the next run skip a later line that never reached the collector.
TEST(AnalyticsUploadTest, ALineTheQueueFileMissedHidesNoLaterLineFromTheNextRun) {
    test_support::LoopbackServer server;
    if (!server.ok()) GTEST_SKIP() << "python3 or openssl is missing";
    const auto dir = ScratchDir("missed");
    const auto queueFile = dir / sdk::UploadQueue::kFileName;
    sdk::SdkSettings settings;
    settings.dataDir = dir;
    settings.analyticsUrl = server.Http("/collect");
    std::string missed, kept;
    {
        ServicesWorld w(settings);
        w.sdk().firebaseApp().SetReadiness(sdk::FirebaseApp::Readiness::Silent);
        w.Start();
        // The file is replaced after Start(), so the queue has already opened its directory
        // normally and only later appends fail.
        std::filesystem::remove(queueFile);
        std::filesystem::create_directory(queueFile);   // the next append cannot open it
        AnalyticsManager::Instance()->LogEvent("missed");
        missed = Last(w).id;
        // The batch can only have come from memory, since the line never reached the file.
        ASSERT_TRUE(w.StepUntil([&] { return w.sdk().uploads()->batchesSent() == 1; }, 400));
        // With the directory gone, the next append can create a real file again, and that file
        // starts without the missed line.
        std::filesystem::remove(queueFile);
        Get(server.Http("/control/down"));
        AnalyticsManager::Instance()->LogEvent("kept");
        kept = Last(w).id;
        // Waiting for a failed attempt makes sure this event is still undelivered when the run
        // ends, leaving the file as its only way into the next one.
        ASSERT_TRUE(w.StepUntil([&] { return w.sdk().uploads()->backoffSeconds() >= 1.0; }, 400));
    }
    Get(server.Http("/control/up"));
    {
        ServicesWorld again(settings);
        again.sdk().firebaseApp().SetReadiness(sdk::FirebaseApp::Readiness::Silent);
        again.Start();
        // The new file begins after the missed event. Had that event been counted as one delivered
        // line, a file holding just the kept line would have 1 - 1 = 0 left to send here.
        EXPECT_GE(again.sdk().uploads()->length(), 1u);
        EXPECT_TRUE(again.StepUntil([&] { return again.sdk().uploads()->length() == 0; }, 400));
    }
    const auto received = nlohmann::json::parse(Get(server.Http("/control/received")));
    const std::multiset<std::string> ids(received.begin(), received.end());
    EXPECT_EQ(ids.count(missed), 1u);
    EXPECT_EQ(ids.count(kept), 1u);
}

}  // namespace
