// A whole model coloured by one held finger, headless: the cadence of launches, the carry-over into each next
// part, the progress popup and rating at each quarter, the win half a second after the last landing, and the
// record in the store at the save points; then a replay, whose fresh record waits for the next save point.
#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "GameplayTestWorld.h"

using game::TypeModel;
using gameplay_test::GameplayWorld;

namespace {

// Every part of a stored record holds every one of its marbles, each once.
void ExpectEveryMarbleRecorded(const nlohmann::json& stored, game::ModelController& model) {
    ASSERT_FALSE(stored.is_null());
    const auto& parts = stored.at("DataPartTheModel");
    ASSERT_EQ(parts.size(), model.PartTheModelList.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const game::PartTheModel* part = model.PartTheModelList[i].get();
        EXPECT_EQ(parts[i].at(0).get<int>(), part->typePart);
        std::vector<int> ids = parts[i].at(1).at("listIdMarblesFillColor").get<std::vector<int>>();
        std::sort(ids.begin(), ids.end());
        std::vector<int> all(part->MarblesList.size());
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(ids, all) << "part " << i;
    }
}

TEST(WholeModelTest, HoldingFinishesFlagUsaAndTheRecordSaysSo) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.Step();
    game::GamePlayController* c = g.controller();
    game::ModelController* model = g.model();
    const int marbles = model->marbleCount();
    ASSERT_EQ(marbles, 325);
    // Opening created the record and saved it at once.
    ASSERT_FALSE(g.stored(TypeModel::Flag_USA).is_null());
    EXPECT_FALSE(g.stored(TypeModel::Flag_USA).at("IsPlay").get<bool>());

    g.Press();
    std::vector<int> launchesPerFrame;
    std::vector<int> partPerFrame;
    std::vector<int> popupAtPart;
    int lastLaunches = 0;
    int lockedAt = -1, doneAt = -1;
    for (int frame = 0; frame < 60 * 60 && doneAt < 0; ++frame) {
        g.Step();
        launchesPerFrame.push_back(c->launchCount() - lastLaunches);
        lastLaunches = c->launchCount();
        partPerFrame.push_back(c->dataPartChoose ? c->dataPartChoose->IndexPartChoose : -1);
        if (lockedAt < 0 && c->isLockButton) lockedAt = frame;
        if (model->isDone) doneAt = frame;
        // Each quarter's popup pauses play: the finger lifts, taps continue, and holds again.
        if (g.progressPopup()->node()->activeInHierarchy()) {
            EXPECT_TRUE(c->isPause);
            popupAtPart.push_back(partPerFrame.back());
            g.Release();
            g.Step();
            ASSERT_TRUE(g.ContinueFromProgressPopup());
            g.Press();
            launchesPerFrame.push_back(c->launchCount() - lastLaunches);
            partPerFrame.push_back(partPerFrame.back());
        }
    }
    ASSERT_GE(doneAt, 0) << "the model was not finished within a minute of holding";
    g.Release();
    g.Step();
    // Flag_USA's four parts are its quarters: each new part but the last opens the popup, as it becomes
    // current.
    EXPECT_EQ(popupAtPart, (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(c->launchCount(), marbles);
    // Nothing launches before the press has been held a second; then never two frames in a row, and once a
    // popup is continued the held finger goes on filling at once (the new part re-armed it).
    for (std::size_t f = 0; f < 59; ++f) EXPECT_EQ(launchesPerFrame[f], 0) << f;
    for (std::size_t f = 1; f < launchesPerFrame.size(); ++f) {
        EXPECT_LE(launchesPerFrame[f], 1);
        EXPECT_FALSE(launchesPerFrame[f] && launchesPerFrame[f - 1])
            << "launches in frames " << f - 1 << " and " << f;
    }
    // Every part came in turn.
    EXPECT_EQ(partPerFrame.back(), 3);
    EXPECT_TRUE(std::is_sorted(partPerFrame.begin(), partPerFrame.end()));
    // The last landing locks the buttons; the win comes exactly half a second (30 frames) later.
    ASSERT_GE(lockedAt, 0);
    EXPECT_EQ(doneAt - lockedAt, 30);
    EXPECT_FALSE(c->isLockButton);
    EXPECT_TRUE(g.record(TypeModel::Flag_USA)->IsDone);
    // Quarters below the end: popup and rating at 25, 50 and 75 %, never at 100 %.
    EXPECT_EQ(g.progressPopup()->shownProcess, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(g.rating()->offers(), 3);
    const auto events = g.analyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish_model_Flag_USA"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "check_pointcheckpoint_finish_game"), 1);

    // The store still holds the record of the open: the finish reaches it at the next save point.
    EXPECT_FALSE(g.stored(TypeModel::Flag_USA).at("IsDone").get<bool>());
    g.world().SendApplicationFocus(false);
    nlohmann::json saved = g.stored(TypeModel::Flag_USA);
    EXPECT_TRUE(saved.at("IsDone").get<bool>());
    EXPECT_TRUE(saved.at("IsPlay").get<bool>());
    ExpectEveryMarbleRecorded(saved, *model);

    // Replay: a fresh record in memory, the finished one in the store until the next save point.
    g.screen()->OnClickBtnRepPlay();
    g.Seconds(1.5);
    EXPECT_FALSE(model->isDone);
    game::DataModelRef fresh = g.record(TypeModel::Flag_USA);
    EXPECT_FALSE(fresh->IsDone);
    EXPECT_FALSE(fresh->IsPlay);
    for (const auto& [key, part] : fresh->DataPartTheModel) EXPECT_TRUE(part->listIdMarblesFillColor.empty());
    EXPECT_TRUE(g.stored(TypeModel::Flag_USA).at("IsDone").get<bool>());
    EXPECT_EQ(g.part(0)->quantityMarblesUncolor, 75);
    // Back to the selection screen: a save point.
    g.screen()->OnClickBtnBack();
    g.Step();
    EXPECT_FALSE(g.stored(TypeModel::Flag_USA).at("IsDone").get<bool>());
    EXPECT_FALSE(c->isActiveAndEnabled());
}

}  // namespace
