// A save that fails inside its transaction must leave the file ready for the next one: a transaction left
// open would make every later save of the run fail.
#include "StoreTestSupport.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SqliteDatabase.h"

using engine::SaveStore;
using engine::SqliteDatabase;
using store_testing::AnyErrorContains;

namespace {

using SaveStoreFailedSaveTest = store_testing::StoreTest;

TEST_F(SaveStoreFailedSaveTest, TheSavesAfterARefusedRowStillReachTheFile) {
    SaveStore::Open(file())->Save("Coin", 1);
    {
        // The file refuses one value, as a full disk or a damaged page refuses a row mid-transaction.
        std::string error;
        auto db = SqliteDatabase::Open(file().string(), error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(db->Exec("CREATE TRIGGER refuse BEFORE INSERT ON saves WHEN NEW.value LIKE '%refused%' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;"))
            << db->ErrorMessage();
    }
    {
        auto s = SaveStore::Open(file());
        s->Save("Name", "refused");
        s->WaitUntilWritten();
        EXPECT_TRUE(AnyErrorContains("'Name' could not be written"));
        s->Save("Name", "kept");
        s->Save("Coin", 2);
        s->Save("Year", 2026);
    }
    auto s = SaveStore::Open(file());
    EXPECT_EQ(s->Load<std::string>("Name"), "kept");
    EXPECT_EQ(s->Load<int>("Coin"), 2);
    EXPECT_EQ(s->Load<int>("Year"), 2026);
}

}  // namespace
