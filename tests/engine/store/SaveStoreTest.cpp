// The save store's contract with the game: typed values that come back as saved, in memory and after a
// restart, defaults for absent keys, and a logged error (never a crash) for a wrong or missing read.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <limits>
#include <map>
#include <thread>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/store/SaveStore.h"

using engine::LocalDateTime;
using engine::SaveStore;
using store_testing::AnyErrorContains;
using store_testing::Errors;
namespace fs = std::filesystem;

namespace {

// Stands for the progress record: a map-based object graph saved as one value.
struct ModelProgress {
    std::string name;
    std::vector<int> filled;
    std::map<std::string, float> colors;
    bool operator==(const ModelProgress&) const = default;
};
// nlohmann::json finds this function and from_json by argument type, which is what lets a
// ModelProgress be built from JSON and turned into it.
void to_json(nlohmann::json& j, const ModelProgress& p) {
    j = {{"name", p.name}, {"filled", p.filled}, {"colors", p.colors}};
}
// at() throws on an absent field and get_to() on one of the wrong type, so {"name": 3} fails at
// the first line. ReadingAnotherTypeLogsAndGivesTheDefault relies on that.
void from_json(const nlohmann::json& j, ModelProgress& p) {
    j.at("name").get_to(p.name);
    j.at("filled").get_to(p.filled);
    j.at("colors").get_to(p.colors);
}

// 1.0f / 3.0f has no exact binary form, and the defaulted == compares floats exactly, so a round
// trip that loses even the last bit shows up as a difference.
const ModelProgress kProgress{"Flag_USA", {3, 1, 4, 1, 5}, {{"red", 0.25f}, {"blue", 1.0f / 3.0f}}};
const LocalDateTime kDate{2026, 12, 23, 13, 12, 39, 250};
// Braces whose elements are all pairs starting with a string become an object, others an array:
// "list" holds an array of mixed types, "nested" an object.
const nlohmann::json kJson = {{"list", {1, 2.5, "x", nullptr}}, {"nested", {{"ok", true}}}};

void SaveEveryType(SaveStore& s) {
    s.Save("bool", true);
    s.Save("int", -42);
    // The shift binds tighter than the |, giving 2^53 + 7 = 9007199254740999. A double cannot hold
    // odd integers of that size, so a detour through one would change the value.
    s.Save("long", int64_t{1} << 53 | 7);
    s.Save("double", 0.1);
    s.Save("float", 0.1f);
    s.Save("text", "héllo \"quoted\" ' ; DROP TABLE saves; --");
    s.Save("date", kDate);
    s.Save("json", kJson);
    s.Save("record", kProgress);
}

// Must mirror SaveEveryType key by key. Floating-point values are compared with EXPECT_EQ rather
// than a tolerance, because they have to come back bit for bit.
void ExpectEveryType(const SaveStore& s) {
    EXPECT_EQ(s.Load<bool>("bool"), true);
    EXPECT_EQ(s.Load<int>("int"), -42);
    EXPECT_EQ(s.Load<int64_t>("long"), int64_t{1} << 53 | 7);
    EXPECT_EQ(s.Load<double>("double"), 0.1);
    EXPECT_EQ(s.Load<float>("float"), 0.1f);
    EXPECT_EQ(s.Load<std::string>("text"), "héllo \"quoted\" ' ; DROP TABLE saves; --");
    EXPECT_EQ(s.Load<LocalDateTime>("date"), kDate);
    EXPECT_EQ(s.Load<nlohmann::json>("json"), kJson);
    EXPECT_EQ(s.Load<ModelProgress>("record"), kProgress);
}

using SaveStoreTest = store_testing::StoreTest;

TEST_F(SaveStoreTest, EveryTypeComesBackAsSavedInMemoryAndAfterReopening) {
    {
        // The inner scope destroys this store before the second Open, so the later reads come from
        // the file and not from this object's memory.
        auto s = SaveStore::Open(file());
        ASSERT_TRUE(s->persistent());
        SaveEveryType(*s);
        ExpectEveryType(*s);
    }
    auto s = SaveStore::Open(file());
    ExpectEveryType(*s);
    // The expected keys are in alphabetical order, not in the order SaveEveryType saved them.
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"bool", "date", "double", "float", "int", "json", "long",
                                                   "record", "text"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStoreTest, DumpShowsDecodedValuesWithDatesAsText) {
    auto s = SaveStore::Open(":memory:");
    EXPECT_FALSE(s->persistent());
    SaveEveryType(*s);
    const nlohmann::json dump = s->DumpAll();
    EXPECT_EQ(dump["bool"], true);
    EXPECT_EQ(dump["int"], -42);
    EXPECT_EQ(dump["date"], "2026-12-23T13:12:39.250");
    EXPECT_EQ(dump["json"], kJson);
    EXPECT_EQ(dump["record"]["name"], "Flag_USA");
    EXPECT_EQ(dump.size(), 9u);
}

TEST_F(SaveStoreTest, AbsentKeysGiveTheReadersDefaultWithoutComplaint) {
    auto s = SaveStore::Open(":memory:");
    EXPECT_FALSE(s->KeyExists("music"));
    // The default is true because a value-initialised bool is false: a Load that ignored its
    // default would fail here. The 1 for days_played works the same way.
    EXPECT_TRUE(s->Load("music", true));
    EXPECT_EQ(s->Load("days_played", 1), 1);
    EXPECT_EQ(s->Load("name", "none"), "none");
    EXPECT_EQ(s->Load("lastTimePlay", kDate), kDate);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStoreTest, LoadOfAMissingRequiredKeyLogsAndGivesAnEmptyValue) {
    auto s = SaveStore::Open(":memory:");
    // Without a default argument the key counts as required: the result is a value-initialised T,
    // and each of these three loads adds one error to the log.
    EXPECT_EQ(s->Load<int>("Coin"), 0);
    EXPECT_EQ(s->Load<LocalDateTime>("firstTimePlay"), LocalDateTime{});
    EXPECT_EQ(s->Load<ModelProgress>("DataAllModel"), ModelProgress{});
    EXPECT_EQ(Errors().size(), 3u);
    EXPECT_TRUE(AnyErrorContains("'DataAllModel' is missing"));
}

TEST_F(SaveStoreTest, ReadingAnotherTypeLogsAndGivesTheDefault) {
    auto s = SaveStore::Open(":memory:");
    s->Save("int", 7);
    s->Save("float", 0.5f);
    s->Save("text", "2026-01-01T00:00:00");
    s->Save("json", nlohmann::json{{"name", 3}});
    // A stored 7 would also convert to true, so the result alone proves little; the "stored as
    // int, read as bool" message checked below does.
    EXPECT_EQ(s->Load("int", true), true);
    // Even a lossless widening is refused: the int 7 is not given as an int64_t, and the caller
    // gets 9. The same goes for float to double, and for text that merely looks like a date.
    EXPECT_EQ(s->Load<int64_t>("int", 9), 9);
    EXPECT_EQ(s->Load("float", 2.0), 2.0);
    EXPECT_EQ(s->Load("text", kDate), kDate);
    EXPECT_EQ(s->Load<std::string>("int"), "");
    // Right type, wrong shape inside: the record cannot be built from it.
    EXPECT_EQ(s->Load("json", kProgress), kProgress);
    // One error per failed load: five type mismatches and one record that cannot be decoded.
    EXPECT_EQ(Errors().size(), 6u);
    EXPECT_TRUE(AnyErrorContains("'int' is stored as int, read as bool"));
    EXPECT_TRUE(AnyErrorContains("'json' cannot be decoded"));
    EXPECT_EQ(s->Load<int>("int"), 7);  // the stored value is untouched
}

TEST_F(SaveStoreTest, SaveReplacesAndDeleteRemovesAcrossReopening) {
    {
        auto s = SaveStore::Open(file());
        s->Save("Coin", 10);
        s->Save("Coin", 25);
        s->Save("KeyTut", true);
        s->Save("KeyTut", 3);  // a new type replaces the old one too
        s->Save("music", false);
        s->DeleteKey("music");
        // Deleting a key that was never saved is not an error; the empty log checked at the end
        // covers this call too.
        s->DeleteKey("never-saved");
        EXPECT_FALSE(s->KeyExists("music"));
        // The deleted value was false, so getting true shows that the default was used and not a
        // leftover.
        EXPECT_TRUE(s->Load("music", true));
    }
    auto s = SaveStore::Open(file());
    EXPECT_EQ(s->Load<int>("Coin"), 25);
    EXPECT_EQ(s->Load<int>("KeyTut"), 3);
    EXPECT_FALSE(s->KeyExists("music"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStoreTest, NumbersWithoutAJsonFormAreRefusedAndTheEarlierValueKept) {
    {
        auto s = SaveStore::Open(file());
        s->Save("ColorR", 0.5f);
        // The refused NaN leaves the earlier 0.5 in place, while the refused infinity below has no
        // earlier value and must not create its key.
        s->Save("ColorR", std::numeric_limits<float>::quiet_NaN());
        s->Save("speed", std::numeric_limits<double>::infinity());
        EXPECT_EQ(s->Load<float>("ColorR"), 0.5f);
        EXPECT_FALSE(s->KeyExists("speed"));
        EXPECT_EQ(Errors().size(), 2u);
    }
    // Drops the two expected errors, so that the last check sees only what reopening logs.
    engine::Log::Clear();
    auto s = SaveStore::Open(file());
    EXPECT_EQ(s->Load<float>("ColorR"), 0.5f);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsRefusedRatherThanThrown) {
    auto s = SaveStore::Open(":memory:");
    s->Save("name", "ok");
    // The explicit length covers two invalid bytes, a space and "bad". The space also ends the hex
    // escape, which would otherwise take in b, a and d as further digits.
    s->Save("name", std::string("\xff\xfe bad", 6));
    EXPECT_EQ(s->Load<std::string>("name"), "ok");
    EXPECT_TRUE(AnyErrorContains("'name' cannot be encoded"));
}


using store_testing::NoFileWrites;

TEST_F(SaveStoreTest, AFailedWriteKeepsTheValueForThisRunAndTheNextSaveWritesIt) {
    const nlohmann::json record = store_testing::BigValue(1, 100'000);
    {
        auto s = SaveStore::Open(file());
        s->Save("Coin", 1);
        s->Save("Year", 2025);
        // Puts both keys on disk before writes start to fail, so that deleting Year has a stored
        // value to remove.
        s->WaitUntilWritten();
        {
            NoFileWrites full;
            s->Save("DataAllModel", record);
            s->DeleteKey("Year");
            // Has to wait while `full` is still alive; otherwise the write could happen after the
            // limit is lifted and succeed.
            s->WaitUntilWritten();
        }
        EXPECT_TRUE(AnyErrorContains("save keys 'DataAllModel', 'Year' could not be written"))
            << testing::PrintToString(Errors());
        EXPECT_EQ(s->Load<nlohmann::json>("DataAllModel"), record);
        EXPECT_FALSE(s->KeyExists("Year"));
        // Saving an unrelated key must also carry the failed save and the failed delete to disk,
        // as the reopened store shows.
        s->Save("Coin", 2);
    }
    engine::Log::Clear();
    auto s = SaveStore::Open(file());
    EXPECT_EQ(s->Load<nlohmann::json>("DataAllModel"), record);
    EXPECT_EQ(s->Load<int>("Coin"), 2);
    EXPECT_FALSE(s->KeyExists("Year"));
    EXPECT_TRUE(Errors().empty());
}

// Commits never checkpoint on the game's thread; if the background checkpoints did not run either, the log
// would grow with every save for the whole session.
TEST_F(SaveStoreTest, TheLogIsFoldedBackInTheBackgroundAndStaysBounded) {
    // SQLite keeps its write-ahead log beside the database, under the same name with "-wal" added.
    const std::string log = file().string() + "-wal";
    auto s = SaveStore::Open(file());
    // Each value holds 49 runs of 2000 characters, so 60 saves amount to about 5.9 MB of text,
    // more than the 4.2 MB allowed below.
    for (int i = 0; i < 60; ++i) s->Save("DataAllModel", store_testing::BigValue(i, 100'000));
    std::error_code ec;
    ASSERT_GT(fs::file_size(log, ec), 1'000'000u);
    // Once the checkpoints have caught up, the next save starts the log over and cuts it back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int coins = 0;
    // With an error_code, file_size does not throw but returns the largest possible value, so an
    // unreadable log keeps the loop going until the deadline and then fails the check after it.
    while (fs::file_size(log, ec) > 4'200'000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        s->Save("Coin", ++coins);
    }
    EXPECT_LE(fs::file_size(log, ec), 4'200'000u);
    EXPECT_EQ(s->Load<nlohmann::json>("DataAllModel"), store_testing::BigValue(59, 100'000));
    EXPECT_TRUE(Errors().empty());
}

// A killed run leaves its log behind, under the size that would start the background checkpoints on a save:
// the next run folds it back as it opens, before any save of its own.
TEST_F(SaveStoreTest, ALogLeftByAKilledRunIsFoldedBackAtTheNextOpen) {
    const fs::path killed = dir / "killed";
    fs::create_directories(killed);
    {
        auto s = SaveStore::Open(file());
        s->Save("DataAllModel", store_testing::BigValue(1, 200'000));
        // The value must have reached the log before the files are copied, and the copy must
        // happen before the scope ends and closes the store.
        s->WaitUntilWritten();
        // What a kill at this moment leaves: the file and its log as they are, without the closing checkpoint.
        for (const char* suffix : {"", "-wal"})
            fs::copy_file(file().string() + suffix, (killed / "save.db").string() + suffix);
    }
    // The copied log keeps the copied database's name plus "-wal", since that is how SQLite pairs
    // the two.
    const fs::path copy = killed / "save.db";
    std::error_code ec;
    // Measured before Open, because folding may start as soon as the store opens. Growth of the
    // main file beyond this size is the sign that the log's pages have moved into it.
    const auto before = fs::file_size(copy, ec);
    ASSERT_GT(fs::file_size(copy.string() + "-wal", ec), 0u);
    auto s = SaveStore::Open(copy);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fs::file_size(copy, ec) <= before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(fs::file_size(copy, ec), before);
    EXPECT_EQ(s->Load<nlohmann::json>("DataAllModel"), store_testing::BigValue(1, 200'000));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStoreTest, DefaultDirectoryFollowsXdgDataHomeThenHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copies the text before setenv can invalidate the pointers. Afterwards xdg and home are only
    // tested for null, so that a variable that was unset is unset again rather than left empty.
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SaveStore::DefaultDirectory(), "/data/xdg/mosaic3d");
    // A relative XDG_DATA_HOME is treated as if it were unset, so the path falls back to HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(SaveStore::DefaultDirectory(), "/home/player/.local/share/mosaic3d");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SaveStore::DefaultDirectory(), "/home/player/.local/share/mosaic3d");
    xdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
