// Progress that can still be read is never set aside: a damaged file gives up its rows into a fresh one, and a
// file that is ours but must not or cannot be written is read and played, with a clear word that this run's
// progress will not be kept.
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/SaveFile.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SqliteDatabase.h"

using engine::SaveFile;
using engine::SaveStore;
using store_testing::AnyErrorContains;
using store_testing::Errors;
using store_testing::FilesContaining;
using store_testing::ReadBytes;
using store_testing::fs::path;

namespace {

using SaveStoreSalvageTest = store_testing::StoreTest;

std::string Key(int i) {
    return "k" + std::to_string(1000 + i);
}

void SaveMany(const path& file, int count) {
    auto s = SaveStore::Open(file);
    for (int i = 0; i < count; ++i) s->Save(Key(i), std::string(300, static_cast<char>('a' + i % 26)));
    s->Save("Coin", 77);
}

TEST_F(SaveStoreSalvageTest, ADamagedPageCostsOnlyTheRowsOnIt) {
    SaveMany(file(), 400);
    std::string bytes = ReadBytes(file());
    ASSERT_GT(bytes.size(), 10u * 16384);
    // A leaf page in the middle of the table, overwritten.
    std::fill(bytes.begin() + 8 * 16384 + 100, bytes.begin() + 9 * 16384, '\x5c');
    store_testing::WriteBytes(file(), bytes);
    engine::Log::Clear();
    {
        auto s = SaveStore::Open(file());
        EXPECT_TRUE(s->writable());
        EXPECT_TRUE(AnyErrorContains("were recovered into a fresh file")) << testing::PrintToString(Errors());
        const std::size_t kept = s->Keys().size();
        EXPECT_GT(kept, 300u);
        EXPECT_LT(kept, 401u);
        for (const std::string& key : s->Keys()) {
            if (key == "Coin") continue;
            EXPECT_EQ(s->Load<std::string>(key).size(), 300u) << key;
        }
        s->Save("Coin", 78);
    }
    const auto moved = FilesContaining(dir.path(), ".corrupt-");
    ASSERT_FALSE(moved.empty());  // with its log files
    EXPECT_TRUE(ReadBytes(moved[0]) == bytes);
    EXPECT_TRUE(FilesContaining(dir.path(), ".salvage").empty());
    engine::Log::Clear();
    EXPECT_EQ(SaveStore::Open(file())->Load<int>("Coin"), 78);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(SaveStoreSalvageTest, AFileOfANewerVersionIsReadAndLeftAsItWas) {
    SaveMany(file(), 3);
    {
        std::string error;
        auto db = engine::SqliteDatabase::Open(file().string(), error);
        ASSERT_TRUE(db && db->Exec("PRAGMA user_version = 2"));
    }
    const std::string before = ReadBytes(file());
    engine::Log::Clear();
    {
        auto s = SaveStore::Open(file());
        EXPECT_FALSE(s->writable());
        EXPECT_EQ(s->Load<int>("Coin"), 77);
        EXPECT_EQ(s->Keys().size(), 4u);
        EXPECT_TRUE(AnyErrorContains("written by a newer version of the game (format 2)"));
        EXPECT_TRUE(AnyErrorContains("Progress of this run will not be kept"));
        s->Save("Coin", 1);  // played in memory
        EXPECT_EQ(s->Load<int>("Coin"), 1);
    }
    EXPECT_TRUE(FilesContaining(dir.path(), ".corrupt-").empty());
    EXPECT_TRUE(ReadBytes(file()) == before);
}

TEST_F(SaveStoreSalvageTest, AFullDiskAtStartStillShowsEveryRow) {
    SaveMany(file(), 3);
    engine::Log::Clear();
    store_testing::NoFileWrites full;
    auto s = SaveStore::Open(file());
    EXPECT_EQ(s->Load<int>("Coin"), 77);
    EXPECT_EQ(s->Load<std::string>(Key(2)), std::string(300, 'c'));
    EXPECT_FALSE(s->writable());
    EXPECT_TRUE(AnyErrorContains("Progress of this run will not be kept")) << testing::PrintToString(Errors());
}

// A store in a folder the player may not write to, or owned by another user. The test runs as an ordinary
// user in a child process when it is run as root, since root may write anywhere.
TEST_F(SaveStoreSalvageTest, AStoreThatCannotBeWrittenIsReadAndPlayed) {
    const passwd* nobody = getpwnam("nobody");
    if (getuid() == 0 && !nobody) GTEST_SKIP() << "no unprivileged user to run as";
    // The unprivileged child must be able to reach the folder, whatever the checkout's own folders allow.
    std::filesystem::path folder = dir.path();
    if (getuid() == 0) {
        char shared[] = "/tmp/mosaic-store-XXXXXX";
        ASSERT_NE(mkdtemp(shared), nullptr);
        folder = shared;
    }
    const std::string store = (folder / "save.db").string();
    SaveMany(store, 3);
    chmod(folder.c_str(), 0755);
    chmod(store.c_str(), 0644);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) _exit(20);
        if (getuid() != 0) chmod(folder.c_str(), 0555);
        engine::Log::Clear();
        int code = 0;
        {
            auto s = SaveStore::Open(store);
            if (s->Load<int>("Coin", 0) != 77) code = 21;
            else if (s->writable()) code = 22;
            else if (!AnyErrorContains("Progress of this run will not be kept")) code = 23;
            s->Save("Coin", 5);
            if (s->Load<int>("Coin") != 5) code = 24;
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(folder.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    engine::Log::Clear();
    EXPECT_EQ(SaveStore::Open(store)->Load<int>("Coin"), 77);
    if (folder != dir.path()) std::filesystem::remove_all(folder);
}

TEST_F(SaveStoreSalvageTest, OneGamePerDataFolder) {
    using engine::DataFolderLock;
    std::unique_ptr<DataFolderLock> first, second, other;
    std::string error;
    ASSERT_EQ(DataFolderLock::Acquire(dir / "a", first, error), DataFolderLock::Result::Held) << error;
    EXPECT_EQ(DataFolderLock::Acquire(dir / "a", second, error), DataFolderLock::Result::InUse);
    EXPECT_FALSE(second);
    EXPECT_EQ(DataFolderLock::Acquire(dir / "b", other, error), DataFolderLock::Result::Held);
    first.reset();
    EXPECT_EQ(DataFolderLock::Acquire(dir / "a", second, error), DataFolderLock::Result::Held);
}

}  // namespace
