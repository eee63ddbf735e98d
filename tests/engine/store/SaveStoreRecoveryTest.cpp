// A save file that cannot be used must never stop the game: what can be read of it goes into a fresh file, the
// damaged file is moved aside whole with a clear error, and the game goes on. An unreadable row costs only its
// own key.
#include <sqlite3.h>

#include <cctype>
#include <functional>

#include <sys/stat.h>

#include "StoreTestSupport.h"
#include "engine/core/PrivateFiles.h"
#include "engine/store/SaveFile.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SqliteDatabase.h"

using engine::SaveFile;
using engine::SaveStore;
using engine::SqliteDatabase;
using store_testing::AnyErrorContains;
using store_testing::Errors;
using store_testing::FilesContaining;
using store_testing::fs::path;

namespace {

// A database made with plain SQL, as another program (or an older or broken one of ours) would leave it.
void MakeDatabase(const path& file, const char* sql) {
    std::string error;
    auto db = SqliteDatabase::Open(file.string(), error);
    ASSERT_TRUE(db) << error;
    ASSERT_TRUE(db->Exec(sql)) << db->ErrorMessage();
}

std::string OurHeader(int version) {
    return "PRAGMA application_id = " + std::to_string(SaveFile::kApplicationId) +
           "; PRAGMA user_version = " + std::to_string(version) + ";";
}

// A real save file of ours with progress in it, then `damage` done to its bytes.
void MakeDamagedSave(const path& file, const std::function<void(std::string&)>& damage) {
    {
        auto s = SaveStore::Open(file);
        s->Save("DataAllModel", store_testing::BigValue(3, 50'000));
        s->Save("Coin", 40);
    }
    std::string bytes = store_testing::ReadBytes(file);
    damage(bytes);
    store_testing::WriteBytes(file, bytes);
}

struct UnusableFile {
    const char* name;
    std::function<void(const path&)> make;
};

const UnusableFile kUnusable[] = {
    {"garbage bytes with a log beside them",
     [](const path& f) {
         store_testing::WriteBytes(f, std::string(5000, '\x5a') + "not a database");
         store_testing::WriteBytes(f.string() + "-wal", "garbage log");
     }},
    {"a few bytes", [](const path& f) { store_testing::WriteBytes(f, "hello"); }},
    {"another program's database",
     [](const path& f) {
         MakeDatabase(f, "CREATE TABLE users(id INTEGER, name TEXT); INSERT INTO users VALUES(1, 'a');");
     }},
    {"our header without our tables",
     [](const path& f) { MakeDatabase(f, (OurHeader(1) + "CREATE TABLE saves(key TEXT);").c_str()); }},
    {"overwritten table pages",
     [](const path& f) {
         // The pages after the first hold the tables' roots.
         MakeDamagedSave(f, [](std::string& b) { std::fill(b.begin() + 16384, b.begin() + 49152, '\xab'); });
     }},
    {"cut short", [](const path& f) { MakeDamagedSave(f, [](std::string& b) { b.resize(b.size() / 2); }); }},
};

class UnusableFileTest : public store_testing::StoreTest,
                         public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableFileTest, IsMovedAsideWholeAndTheStoreKeepsWhatCouldBeReadAndWorks) {
    GetParam().make(file());
    engine::Log::Clear();
    const std::string original = store_testing::ReadBytes(file());
    const std::string originalLog = store_testing::ReadBytes(file().string() + "-wal");
    {
        auto s = SaveStore::Open(file());
        EXPECT_TRUE(s->persistent());
        // Whatever rows could still be read came along whole; the rest is in the moved file.
        for (const std::string& key : s->Keys()) EXPECT_TRUE(key == "Coin" || key == "DataAllModel") << key;
        if (s->KeyExists("Coin")) {
            EXPECT_EQ(s->Load<int>("Coin"), 40);
        }
        if (s->KeyExists("DataAllModel")) {
            EXPECT_EQ(s->Load<nlohmann::json>("DataAllModel"), store_testing::BigValue(3, 50'000));
        }
        EXPECT_TRUE(AnyErrorContains("moved aside")) << testing::PrintToString(Errors());
        s->Save("Coin", 5);
    }
    // The file and its log go together, untouched, so that nothing in them is lost.
    const auto moved = FilesContaining(dir.path(), ".corrupt-");
    ASSERT_FALSE(moved.empty());
    EXPECT_TRUE(store_testing::ReadBytes(moved[0]) == original) << "the moved file is not the file as it was";
    EXPECT_EQ(store_testing::ReadBytes(moved[0].string() + "-wal"), originalLog);
    engine::Log::Clear();
    auto s = SaveStore::Open(file());
    EXPECT_EQ(s->Load<int>("Coin"), 5);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest, ::testing::ValuesIn(kUnusable),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

using SaveStoreRecoveryTest = store_testing::StoreTest;

TEST_F(SaveStoreRecoveryTest, AnUnreadableRowCostsOnlyItsKeyAndIsKeptBeforeAnythingReplacesIt) {
    { auto s = SaveStore::Open(file()); s->Save("Coin", 12); }
    MakeDatabase(file(),
                 "INSERT INTO saves VALUES('wrong shape', 'int', '\"text\"');"
                 "INSERT INTO saves VALUES('unknown type', 'vector3', '[1,2,3]');"
                 "INSERT INTO saves VALUES('broken json', 'json', '{\"a\":');"
                 "INSERT INTO saves VALUES('bad date', 'datetime', '\"yesterday\"');"
                 "INSERT INTO prefs VALUES('IS_SHOW_RATE', 'two');");
    engine::Log::Clear();
    auto s = SaveStore::Open(file());
    EXPECT_TRUE(FilesContaining(dir.path(), ".corrupt-").empty());
    EXPECT_EQ(s->Keys(), std::vector<std::string>{"Coin"});
    EXPECT_EQ(s->Load<int>("Coin"), 12);
    EXPECT_EQ(s->UndecodableText("broken json"), "{\"a\":");
    // One line per kind of problem, with a count of the rest.
    EXPECT_TRUE(AnyErrorContains("undecodable save: 3 more like it")) << testing::PrintToString(Errors());
    EXPECT_TRUE(AnyErrorContains("kept save: 3 more like it"));
    EXPECT_TRUE(AnyErrorContains("'IS_SHOW_RATE'"));
    const std::vector<std::string> kept = s->KeptKeys();
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[1].rfind("undecodable/broken json/", 0), 0u) << kept[1];
    s->Save("broken json", nlohmann::json::array());
    s->DeleteKey("unknown type");
    s.reset();
    engine::Log::Clear();
    s = SaveStore::Open(file());
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"Coin", "broken json"}));
    // The kept copies stay as they were and are not kept a second time.
    EXPECT_EQ(s->KeptKeys(), kept);
    std::string error;
    auto db = SqliteDatabase::Open(file().string(), error);
    ASSERT_TRUE(db);
    std::string text;
    ASSERT_TRUE(db->QueryText(("SELECT value FROM saves WHERE key = '" + kept[1] + "'").c_str(), text));
    EXPECT_EQ(text, "{\"a\":");
}

TEST_F(SaveStoreRecoveryTest, AFolderThatCannotBeMadeLeavesAWorkingStoreInMemory) {
    store_testing::WriteBytes(dir / "blocker", "a file where the folder should be");
    auto s = SaveStore::Open(dir / "blocker" / "mosaic3d" / "save.db");
    EXPECT_FALSE(s->persistent());
    EXPECT_TRUE(AnyErrorContains("kept in memory only"));
    s->Save("Coin", 3);
    EXPECT_EQ(s->Load<int>("Coin"), 3);
}

TEST_F(SaveStoreRecoveryTest, AMissingFolderIsCreatedAndEverythingInItIsPrivate) {
    const path nested = dir / "a" / "b" / "save.db";
    const mode_t old = ::umask(022);
    auto mode = [](const path& p) { return store_testing::fs::status(p).permissions() & store_testing::fs::perms::all; };
    {
        auto s = SaveStore::Open(nested);
        s->Save("Coin", 8);
        EXPECT_EQ(mode(dir / "a" / "b"), store_testing::fs::perms::owner_all);
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(mode(nested.string() + suffix), engine::PrivateFiles::kFileMode) << suffix;
    }
    // A store an older run left readable to all is narrowed when it is next opened.
    store_testing::fs::permissions(nested, store_testing::fs::perms(0644));
    store_testing::fs::permissions(dir / "a" / "b", store_testing::fs::perms(0755));
    EXPECT_EQ(SaveStore::Open(nested)->Load<int>("Coin"), 8);
    EXPECT_EQ(mode(nested), engine::PrivateFiles::kFileMode);
    EXPECT_EQ(mode(dir / "a" / "b"), store_testing::fs::perms::owner_all);
    ::umask(old);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
