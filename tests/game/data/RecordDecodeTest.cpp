// Reading a saved record defensively: whatever the store holds, decoding never throws, keeps every usable
// entry, and names each thing it dropped.
#include <gtest/gtest.h>

#include "engine/store/SaveStore.h"
#include "game/data/DataAllModel.h"
#include "game/data/JsonReader.h"

using namespace game;
using nlohmann::json;

namespace {

// Decodes damaged progress records and compares what remains with what was expected. The first
// test calls DataAllModel::FromJson with a JsonReader and checks both the surviving record and the
// number of errors; the second saves a damaged value in an in-memory SaveStore and loads it back
// as a typed record. Faults are dropped at the smallest level that holds them: an id, a flag, a
// part or a model entry.
TEST(RecordDecode, KeepsWhatItCanAndCountsWhatItDrops) {
    struct Case {
        const char* stored;
        // Compared as text, with object keys in alphabetical order, as nlohmann's json dumps them
        // by default.
        const char* kept;  // the record's own form after decoding
        std::size_t errors;
    };
    // For a repeated model or part key the first entry wins. A missing or mistyped flag becomes
    // false and counts as an error, so {"IsPlay": "yes"} gives three: the wrong type and two
    // missing fields. The last case's nine are two bad part keys, four bad ids (text, fraction,
    // repeat, negative), a numeric IsShow, the repeated part 3, and part 0 holding 7, which stays
    // as an empty part.
    const Case cases[] = {
        {R"([])", R"({"DataAll":[]})", 1},
        {R"({"DataAll": 5})", R"({"DataAll":[]})", 1},
        {R"({"DataAll": [[17], ["17", {}], [66, {}], [99, {}], [-1, {}]]})", R"({"DataAll":[]})", 5},
        {R"({"DataAll": [[17, {"IsPlay": true, "IsDone": false, "DataPartTheModel": []}],
                         [17, {"IsPlay": false, "IsDone": false, "DataPartTheModel": []}]]})",
         R"({"DataAll":[[17,{"DataPartTheModel":[],"IsDone":false,"IsPlay":true}]]})", 1},
        {R"({"DataAll": [[0, {"IsPlay": "yes"}]]})",
         R"({"DataAll":[[0,{"DataPartTheModel":[],"IsDone":false,"IsPlay":false}]]})", 3},
        {R"({"DataAll": [[0, {"IsPlay": false, "IsDone": true, "DataPartTheModel": {"0": {}}}]]})",
         R"({"DataAll":[[0,{"DataPartTheModel":[],"IsDone":true,"IsPlay":false}]]})", 1},
        {R"({"DataAll": [[0, {"IsPlay": false, "IsDone": false, "DataPartTheModel":
             [[1.5, {}], [-2, {}], [3, {"listIdMarblesFillColor": [1, "2", 2.5, 3, 1, -4], "IsShow": 1}],
              [3, {"listIdMarblesFillColor": [], "IsShow": true}], [0, 7]]}]]})",
         R"({"DataAll":[[0,{"DataPartTheModel":[[3,{"IsShow":false,"listIdMarblesFillColor":[1,3]}],)"
         R"([0,{"IsShow":false,"listIdMarblesFillColor":[]}]],"IsDone":false,"IsPlay":false}]]})",
         9},
    };
    for (const Case& c : cases) {
        JsonReader reader("saved", false);
        const DataAllModel record = DataAllModel::FromJson(json::parse(c.stored), reader);
        EXPECT_EQ(record.ToJson().dump(), c.kept) << c.stored;
        EXPECT_EQ(reader.errorCount(), c.errors) << c.stored << "\n" << json(reader.errors()).dump(1);
    }
}

TEST(RecordDecode, TheStoreHandsBackAPartialRecordInsteadOfThrowing) {
    auto saves = engine::SaveStore::Open(":memory:");
    // 17 is Flag_USA. IsDone is a number, so it reads as false, and the junk entries in the part
    // list and the model list are passed over without costing their neighbours.
    saves->Save("DataAllModel", json::parse(R"({"DataAll": [[17, {"IsPlay": true, "IsDone": 0,
        "DataPartTheModel": [[2, {"listIdMarblesFillColor": [0, 1], "IsShow": true}], "junk"]}], "junk"]})"));
    const DataAllModel record = saves->Load<DataAllModel>("DataAllModel");
    ASSERT_TRUE(record.Find(TypeModel::Flag_USA));
    const DataModel& model = *record.Find(TypeModel::Flag_USA);
    EXPECT_TRUE(model.IsPlay);
    EXPECT_FALSE(model.IsDone);
    EXPECT_EQ(model.DataPartTheModel.Keys(), std::vector<int>{2});
    EXPECT_EQ((*model.DataPartTheModel.Find(2))->listIdMarblesFillColor, (std::vector<int>{0, 1}));
}

}  // namespace
