// A damaged progress record costs the damaged model entries only: whatever else of it is whole loads, and the
// stored bytes are kept under a findable name before the next save point replaces them.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SqliteDatabase.h"
#include "game/data/DataUser.h"
#include "game/data/JsonReader.h"
#include "game/data/KeyES3Manager.h"

using namespace game;

namespace {

constexpr const char* kRecordKey = KeyES3Manager::KeyDataAllModel;
constexpr int kModels = 66;

// Every model opened, each with a few coloured marbles that tell it apart.
DataAllModel FullRecord() {
    DataAllModel record;
    for (int m = 0; m < kModels; ++m) {
        auto model = std::make_shared<DataModel>();
        model->IsPlay = true;
        model->IsDone = m % 3 == 0;
        for (int p = 0; p < 3; ++p) {
            auto part = std::make_shared<DataPartTheModel>();
            part->SetDataPartTheModel({m, m + 1, m + 2 + p}, p == 0);
            model->DataPartTheModel.Insert(p, part);
        }
        record.DataAll[*TypeModelFromValue(m)] = model;
    }
    return record;
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;  // given the record's text
    int lost;                                 // model entries it may cost
};

// Where model 30's entry starts in the text.
std::size_t Entry30(const std::string& text) {
    return text.find("[30,{");
}

// Damages the entries of the given models, each the same way, last one first so that the places hold.
std::function<void(std::string&)> InEntries(std::vector<int> models, std::string insert, std::size_t after) {
    return [=](std::string& t) {
        for (auto m = models.rbegin(); m != models.rend(); ++m)
            t.insert(t.find("[" + std::to_string(*m) + ",{") + after, insert);
    };
}

const Damage kDamages[] = {
    {"cut by one byte", [](std::string& t) { t.pop_back(); }, 0},
    {"cut in the middle of an entry", [](std::string& t) { t.resize(Entry30(t) + 20); }, 36},
    {"a stray byte in one entry", [](std::string& t) { t.insert(Entry30(t) + 8, "#"); }, 1},
    {"a byte that is not UTF-8", [](std::string& t) { t[Entry30(t) + 7] = '\xff'; }, 1},
    {"a NUL", [](std::string& t) { t[Entry30(t) + 7] = '\0'; }, 1},
    {"a quote out of place", [](std::string& t) { t.insert(Entry30(t) + 12, "\""); }, 1},
    {"quotes out of place in three entries", InEntries({10, 30, 50}, "\"", 12), 3},
    // After "[N,{\"DataPartTheModel\":", so that each entry stays open and holds every later one.
    {"a bracket too many in two entries", InEntries({10, 30}, "[", 24), 2},
    {"an entry nested a hundred thousand deep",
     [](std::string& t) { t.insert(Entry30(t) + 5, std::string(100000, '[') + std::string(100000, ']') + ","); }, 1},
};

class RecordSalvageTest : public ::testing::TestWithParam<Damage> {
protected:
    std::filesystem::path file = data_test::ScratchDir("salvage") / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).substr(0, 40) + ".db");
    engine::Resources resources{data_test::FixtureTemplates()};

    // A run of the game on the store file: DataUser has started when this returns.
    template <class Check>
    void Run(Check check) {
        auto saves = engine::SaveStore::Open(file);
        {
            engine::World world(engine::WorldServices{.saves = saves.get(), .resources = &resources});
            world.scenes().Register(0, "Game", [](engine::Scene& s) { s.CreateRoot("DataUser")->AddComponent<DataUser>(); });
            world.scenes().LoadScene(0);
            world.Step();
            check(*DataUser::I(), *saves);
        }
    }
    std::string RawRow(const std::string& key) {
        std::string error, text;
        auto db = engine::SqliteDatabase::Open(file.string(), error);
        auto stmt = db->Prepare("SELECT value FROM saves WHERE key = ?1");
        stmt.Bind(1, key);
        if (stmt.Step() == 100 /* SQLITE_ROW */) text = std::string(stmt.ColumnText(0));
        return text;
    }
};

TEST_P(RecordSalvageTest, EveryWholeEntryIsRecoveredAndTheDamagedBytesAreKept) {
    std::filesystem::remove(file);
    const DataAllModel full = FullRecord();
    std::string text = full.ToJson().dump();
    GetParam().apply(text);
    {
        auto saves = engine::SaveStore::Open(file);
        saves->Save(kRecordKey, nlohmann::json::object());
    }
    {
        std::string error;
        auto db = engine::SqliteDatabase::Open(file.string(), error);
        auto stmt = db->Prepare("UPDATE saves SET value = ?1 WHERE key = ?2");
        ASSERT_TRUE(stmt.Bind(1, text) && stmt.Bind(2, std::string_view(kRecordKey)) && stmt.Run());
    }
    engine::Log::Clear();
    Run([&](DataUser& user, engine::SaveStore& saves) {
        const auto& all = user.dataUserAllModel.DataAll;
        EXPECT_GE(static_cast<int>(all.size()), kModels - GetParam().lost);
        EXPECT_LT(static_cast<int>(all.size()), kModels + 1);
        for (const auto& [type, model] : all) {
            if (static_cast<int>(type) == 30) continue;  // the damaged entry, when it still decodes in part
            const DataModelRef original = full.Find(type);
            EXPECT_EQ(model->ToJson(), original->ToJson()) << NameOf(type);
        }
        const auto kept = saves.KeptKeys();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].rfind("undecodable/DataAllModel/", 0), 0u);
        user.SaveDataAllModel();  // the next save point replaces the damaged row, never the kept copy
    });
    std::string keptKey;
    Run([&](DataUser& user, engine::SaveStore& saves) {
        EXPECT_GE(static_cast<int>(user.dataUserAllModel.DataAll.size()), kModels - GetParam().lost);
        ASSERT_EQ(saves.KeptKeys().size(), 1u);
        keptKey = saves.KeptKeys()[0];
    });
    EXPECT_TRUE(RawRow(keptKey) == text);
}

INSTANTIATE_TEST_SUITE_P(Damages, RecordSalvageTest, ::testing::ValuesIn(kDamages), [](const auto& param) {
    std::string name = param.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(RecordSalvage, AHundredThousandBadIdsWriteAFewLines) {
    std::string ids;
    for (int i = 0; i < 100'000; ++i) ids += i ? ",-1" : "-1";
    const auto record = nlohmann::json::parse(R"({"DataAll": [[0, {"IsPlay": true, "IsDone": false,
        "DataPartTheModel": [[0, {"IsShow": true, "listIdMarblesFillColor": [)" + ids + "]}]]}]]}");
    engine::Log::Clear();
    {
        JsonReader reader("saved", true);
        DataAllModel::FromJson(record, reader);
        EXPECT_EQ(reader.errorCount(), 100'000u);
    }
    EXPECT_LE(engine::Log::Recent().size(), JsonReader::kKeptErrors + 1);
    EXPECT_NE(engine::Log::Recent().back().text.find("99900 more problems like these"), std::string::npos);
}

}  // namespace
