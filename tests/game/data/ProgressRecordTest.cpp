// The progress record through its operations and a real save store: creation on first open, reopen, marble
// recording, the IsPlay rule, replay, save points, and the part order surviving a save and a load.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "game/data/DataUser.h"
#include "game/data/KeyES3Manager.h"
#include "game/data/ModelTemplate.h"

using namespace game;

namespace {

constexpr const char* kKey = KeyES3Manager::KeyDataAllModel;

struct ProgressRecordTest : ::testing::Test {
    std::unique_ptr<engine::SaveStore> saves = engine::SaveStore::Open(":memory:");
    engine::Resources resources{data_test::FixtureTemplates()};
    std::unique_ptr<engine::World> world;

    // A run of the game: a fresh world whose scene holds DataUser, one frame so that it has started.
    DataUser* Launch() {
        world.reset();
        world = std::make_unique<engine::World>(
            engine::WorldServices{.saves = saves.get(), .resources = &resources});
        world->scenes().Register(
            0, "Game", [](engine::Scene& s) { s.CreateRoot("DataUser")->AddComponent<DataUser>(); });
        world->scenes().LoadScene(0);
        world->Step();
        return DataUser::I();
    }
    std::shared_ptr<const ModelTemplate> Template(TypeModel type) {
        auto model = ModelTemplate::Load(resources, type, 20);
        EXPECT_TRUE(model) << NameOf(type);
        return model;
    }
    DataAllModel Stored() const { return saves->Load<DataAllModel>(kKey); }
    static std::vector<int> Ids(const DataModel& model, int part) {
        return (*model.DataPartTheModel.Find(part))->listIdMarblesFillColor;
    }
};

TEST_F(ProgressRecordTest, FirstLaunchOpenCreatesOneEntryPerPartInTemplateOrderAndSavesAtOnce) {
    DataUser* user = Launch();
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->dataUserAllModel.DataAll.empty());
    EXPECT_FALSE(saves->KeyExists(kKey));

    auto bike = Template(TypeModel::brick_bike);
    DataModelRef model = user->OpenModel(TypeModel::brick_bike, *bike);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->DataPartTheModel.Keys(), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_FALSE(model->IsPlay);
    EXPECT_FALSE(model->IsDone);
    for (const auto& [key, part] : model->DataPartTheModel) {
        EXPECT_FALSE(part->IsShow);
        EXPECT_TRUE(part->listIdMarblesFillColor.empty());
    }
    ASSERT_TRUE(saves->KeyExists(kKey));
    EXPECT_EQ(Stored().Find(TypeModel::brick_bike)->DataPartTheModel.Keys(), (std::vector<int>{2, 4, 3, 1}));
}

TEST_F(ProgressRecordTest, ReopenAddsNothingKeepsEverythingAndSavesNothing) {
    DataUser* user = Launch();
    auto bike = Template(TypeModel::brick_bike);
    DataModelRef model = user->OpenModel(TypeModel::brick_bike, *bike);
    const DataPartTheModelRef first = *model->DataPartTheModel.Find(2);
    user->AddIdColorMaskFill(TypeModel::brick_bike, 2, 3);
    model->SetDataPartTheModel(2, first);
    model->IsDone = true;
    const nlohmann::json storedBefore = saves->DumpAll();

    DataModelRef again = user->OpenModel(TypeModel::brick_bike, *bike);
    EXPECT_EQ(again, model);
    EXPECT_EQ(*model->DataPartTheModel.Find(2), first);  // the very entry a part component refers to
    EXPECT_EQ(Ids(*again, 2), std::vector<int>{3});
    EXPECT_TRUE(again->IsPlay);
    EXPECT_TRUE(again->IsDone);
    EXPECT_EQ(again->DataPartTheModel.size(), 4u);
    EXPECT_EQ(saves->DumpAll(), storedBefore);
}

TEST_F(ProgressRecordTest, MarblesAreRecordedOnceAndOnlyTheFirstPartStartsTheModel) {
    DataUser* user = Launch();
    auto bike = Template(TypeModel::brick_bike);
    DataModelRef model = user->OpenModel(TypeModel::brick_bike, *bike);

    EXPECT_TRUE(user->AddIdColorMaskFill(TypeModel::brick_bike, 4, 1));
    EXPECT_FALSE(user->AddIdColorMaskFill(TypeModel::brick_bike, 4, 1));
    EXPECT_EQ(Ids(*model, 4), std::vector<int>{1});
    model->SetDataPartTheModel(4, *model->DataPartTheModel.Find(4));
    EXPECT_FALSE(model->IsPlay);  // a later part's marble does not start the model

    EXPECT_TRUE(user->AddIdColorMaskFill(TypeModel::brick_bike, 2, 0));
    EXPECT_FALSE(model->IsPlay);  // recorded, but the first part was not saved through step 5 yet
    model->SetDataPartTheModel(2, *model->DataPartTheModel.Find(2));
    EXPECT_TRUE(model->IsPlay);
    EXPECT_EQ(model->DataPartTheModel.Keys(), (std::vector<int>{2, 4, 3, 1}));  // stored in place

    EXPECT_FALSE(user->AddIdColorMaskFill(TypeModel::brick_bike, 7, 0));  // no such part
    EXPECT_FALSE(user->AddIdColorMaskFill(TypeModel::Flag_USA, 0, 0));    // never opened
}

TEST_F(ProgressRecordTest, ReplayGivesAFreshRecordThatReachesTheStoreOnlyAtTheNextSave) {
    DataUser* user = Launch();
    auto bike = Template(TypeModel::brick_bike);
    DataModelRef model = user->OpenModel(TypeModel::brick_bike, *bike);
    for (const auto& [key, part] : model->DataPartTheModel) {
        part->SetDataPartTheModel({0}, true);
        model->SetDataPartTheModel(key, part);
    }
    model->IsDone = true;
    user->SaveDataAllModel();

    DataModelRef fresh = user->ResetDataModel(TypeModel::brick_bike, *bike);
    EXPECT_NE(fresh, model);
    EXPECT_EQ(user->dataUserAllModel.Find(TypeModel::brick_bike), fresh);
    EXPECT_FALSE(fresh->IsDone);
    EXPECT_FALSE(fresh->IsPlay);
    EXPECT_EQ(fresh->DataPartTheModel.Keys(), (std::vector<int>{2, 4, 3, 1}));
    for (const auto& [key, part] : fresh->DataPartTheModel) EXPECT_EQ(*part, DataPartTheModel{});
    EXPECT_TRUE(Stored().Find(TypeModel::brick_bike)->IsDone);  // not saved yet

    user->SaveDataAllModel();
    EXPECT_FALSE(Stored().Find(TypeModel::brick_bike)->IsDone);
}

TEST_F(ProgressRecordTest, PartOrderAndIdsSurviveASaveAndTheNextLaunch) {
    DataUser* user = Launch();
    auto model = std::make_shared<DataModel>();
    for (int key : {5, 1, 3, 0}) model->DataPartTheModel.Insert(key, std::make_shared<DataPartTheModel>());
    (*model->DataPartTheModel.Find(1))->SetDataPartTheModel({9, 2, 4}, true);
    model->IsPlay = true;
    user->dataUserAllModel.DataAll[TypeModel::Flag_USA] = model;
    user->dataUserAllModel.DataAll[TypeModel::Emoji_angry] = std::make_shared<DataModel>();
    user->SaveDataAllModel();
    // What the next launch reads must come from the store: the record left in memory is changed after the
    // save, and kept alive, so that it can neither answer for the store nor share an address with the new one.
    model->IsPlay = false;
    model->DataPartTheModel.Insert(7, std::make_shared<DataPartTheModel>());

    DataUser* next = Launch();
    ASSERT_TRUE(next);
    DataModelRef loaded = next->dataUserAllModel.Find(TypeModel::Flag_USA);
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded.get(), model.get());
    EXPECT_EQ(loaded->DataPartTheModel.Keys(), (std::vector<int>{5, 1, 3, 0}));
    EXPECT_EQ(Ids(*loaded, 1), (std::vector<int>{9, 2, 4}));
    EXPECT_TRUE((*loaded->DataPartTheModel.Find(1))->IsShow);
    EXPECT_TRUE(loaded->IsPlay);
    EXPECT_TRUE(next->dataUserAllModel.Find(TypeModel::Emoji_angry));
}

TEST_F(ProgressRecordTest, EraseLeavesTheNextLaunchWithAnEmptyRecord) {
    DataUser* user = Launch();
    user->OpenModel(TypeModel::Flag_France, *Template(TypeModel::Flag_France));
    ASSERT_TRUE(saves->KeyExists(kKey));
    world->scenes().GetSceneByBuildIndex(0)->root(0)->AddComponent<KeyES3Manager>()->DeleteDataProcess();
    EXPECT_FALSE(saves->KeyExists(kKey));
    EXPECT_TRUE(Launch()->dataUserAllModel.DataAll.empty());
}

TEST_F(ProgressRecordTest, AStoredRecordThatDoesNotFitItsTemplateIsMendedNotApplied) {
    // brick_bike (54) as an older or damaged build saved it: ids out of range, a negative and a repeated id,
    // a part the template does not have, two parts missing, and the parts out of order.
    saves->Save(kKey, nlohmann::json::parse(R"({"DataAll": [[54, {"IsPlay": true, "IsDone": false,
        "DataPartTheModel": [[4, {"listIdMarblesFillColor": [1, 0, 2, 7], "IsShow": true}],
                             [9, {"listIdMarblesFillColor": [0], "IsShow": true}],
                             [2, {"listIdMarblesFillColor": [3, -1, 3], "IsShow": true}]]}]]})"));
    engine::Log::Clear();
    DataUser* user = Launch();
    const auto errorsLogged = [] {
        std::vector<std::string> lines;
        for (const auto& line : engine::Log::Recent())
            if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
        return lines;
    };
    auto decodeErrors = errorsLogged();
    // The negative and the repeated id, dropped while reading, in one line; and the stored value is kept.
    ASSERT_EQ(decodeErrors.size(), 2u) << testing::PrintToString(decodeErrors);
    EXPECT_EQ(decodeErrors[0],
              "DataUser: 2 problem(s) in the saved progress; the rest of it is used. First: "
              "saved DataAllModel: DataAll[brick_bike].DataPartTheModel[2][1]."
              "listIdMarblesFillColor[1]: negative marble id -1 dropped");
    EXPECT_NE(decodeErrors[1].find("could be read only in part; it is kept as it was under 'undecodable/DataAllModel/"),
              std::string::npos);

    engine::Log::Clear();
    DataModelRef model = user->OpenModel(TypeModel::brick_bike, *Template(TypeModel::brick_bike));
    EXPECT_EQ(model->DataPartTheModel.Keys(), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(Ids(*model, 4), (std::vector<int>{1, 0}));  // part 4 has two marbles
    EXPECT_EQ(Ids(*model, 2), (std::vector<int>{3}));
    EXPECT_TRUE(Ids(*model, 3).empty());
    EXPECT_FALSE((*model->DataPartTheModel.Find(1))->IsShow);
    EXPECT_TRUE(model->IsPlay);
    // Part 9, ids 2 and 7 of part 4, parts 3 and 1 missing, and the order.
    EXPECT_EQ(errorsLogged().size(), 6u);
    EXPECT_EQ(model->FitToTemplate(*Template(TypeModel::brick_bike), "again"), 0);
    EXPECT_TRUE(Stored().Find(TypeModel::brick_bike)->DataPartTheModel.Contains(9));  // mended in memory only
}

}  // namespace
