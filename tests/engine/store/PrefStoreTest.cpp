// The preference store keeps its integers beside the saves; changes reach the file only with Flush.
#include <sys/resource.h>

#include <csignal>

#include "StoreTestSupport.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"

using engine::PrefStore;
using engine::SaveStore;
using store_testing::AnyErrorContains;
using store_testing::Errors;

namespace {

using PrefStoreTest = store_testing::StoreTest;

TEST_F(PrefStoreTest, ValuesReachTheFileOnlyWithFlush) {
    {
        auto saves = SaveStore::Open(file());
        PrefStore prefs(*saves);
        // Reading an absent key returns the given default and does not create the key.
        EXPECT_EQ(prefs.GetInt("IS_SHOW_RATE", 0), 0);
        EXPECT_FALSE(prefs.HasKey("IS_SHOW_RATE"));
        prefs.SetInt("IS_SHOW_RATE", 2);
        prefs.SetInt("RateManager_IsRated", 1);
        prefs.SetInt("gone", 4);
        prefs.Flush();
        // The first flush put this key in the file, so the second has to remove a stored value,
        // not just drop a pending change.
        prefs.DeleteKey("gone");
        prefs.SetInt("RateManager_IsCallShowRate", 1);
        prefs.Flush();
        prefs.SetInt("IS_SHOW_RATE", 1);  // never flushed
        EXPECT_EQ(prefs.GetInt("IS_SHOW_RATE", 0), 1);
    }
    auto saves = SaveStore::Open(file());
    PrefStore prefs(*saves);
    const std::map<std::string, int, std::less<>> expected{
        {"IS_SHOW_RATE", 2}, {"RateManager_IsCallShowRate", 1}, {"RateManager_IsRated", 1}};
    // IS_SHOW_RATE is 2, the last flushed value: closing the stores did not write the later 1.
    EXPECT_EQ(prefs.All(), expected);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefStoreTest, PreferencesAndSavesWithTheSameKeyAreSeparate) {
    {
        auto saves = SaveStore::Open(file());
        PrefStore prefs(*saves);
        saves->Save("sound", false);
        prefs.SetInt("sound", 7);
        prefs.Flush();
        saves->DeleteKey("sound");
    }
    auto saves = SaveStore::Open(file());
    PrefStore prefs(*saves);
    // Deleting the save must leave the preference of the same name, and Keys lists saves alone, so
    // the 7 shows only through prefs.
    EXPECT_FALSE(saves->KeyExists("sound"));
    EXPECT_EQ(prefs.GetInt("sound", 0), 7);
    EXPECT_TRUE(saves->Keys().empty());
}

TEST_F(PrefStoreTest, AFailedFlushKeepsItsChangesForTheNextFlush) {
    {
        auto saves = SaveStore::Open(file());
        PrefStore prefs(*saves);
        prefs.SetInt("IS_SHOW_RATE", 1);
        prefs.Flush();
        prefs.SetInt("IS_SHOW_RATE", 2);
        prefs.DeleteKey("missing");
        rlimit saved{}, tiny{};
        // By default SIGXFSZ ends the process when a write passes the size limit; ignored, the
        // write fails with an error instead. Only the soft limit is lowered, so it can be raised
        // again afterwards.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        tiny = saved;
        tiny.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &tiny);
        prefs.Flush();
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_TRUE(AnyErrorContains("preferences could not be written"));
        EXPECT_EQ(prefs.GetInt("IS_SHOW_RATE", 0), 2);
        // Nothing is set again, so this flush can write 2 only from the changes the failed one
        // kept; without them the file would still hold 1.
        prefs.Flush();
    }
    auto saves = SaveStore::Open(file());
    EXPECT_EQ(PrefStore(*saves).GetInt("IS_SHOW_RATE", 0), 2);
}

}  // namespace
