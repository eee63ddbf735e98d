// The progress bar: milestones at each quarter, the label's whole percent and its milestone figure, the
// segments' fills, and the clamp at 100 %.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/gameplay/ProcessController.h"

using game::ProcessController;

namespace {

// Builds a bar in code, a node with a label and kSegments images, adds shares of progress to it
// and reads back what it shows. The constructor wires the label and segments before ResetUI, so
// each test starts from an empty bar with its segments hidden. UpdateProcess adds its share to the
// progress so far, so the calls made before a check decide its result. ExpectSteps follows the
// label and milestone count call by call, while Fills reads the segments.
struct ProcessControllerTest : ::testing::Test {
    engine::World world;
    engine::Node* root = world.scenes().persistentScene().CreateRoot("Process");
    ProcessController* bar = root->AddComponent<ProcessController>();
    engine::Label* label = root->CreateChild("Label")->AddComponent<engine::Label>();
    std::vector<engine::Image*> segments;

    ProcessControllerTest() {
        bar->txtProcess = label;
        for (int i = 0; i < ProcessController::kSegments; ++i) {
            segments.push_back(root->CreateChild("Segment" + std::to_string(i))->AddComponent<engine::Image>());
            bar->listProcess.push_back(segments.back());
        }
        bar->ResetUI();
    }
    std::vector<float> Fills() const {
        std::vector<float> fills;
        // -1 lies outside the 0 to 1 range of a fill, so a hidden segment can't be mistaken for a
        // shown but empty one.
        for (const engine::Image* s : segments) fills.push_back(s->node()->activeSelf() ? s->fillAmount() : -1.0f);
        return fills;  // -1: hidden
    }
};

// What one UpdateProcess call leaves behind: number is the milestone count after the call,
// returned the count before it, so the two differ exactly when the call crossed a milestone.
struct Step {
    std::string label;
    int number;
    int returned;
};

// Needs a freshly reset bar, since the shares add up. A list shorter than parts leaves the bar
// part-filled, which the seven-part test relies on.
void ExpectSteps(ProcessControllerTest& t, int parts, const std::vector<Step>& steps) {
    const float share = 1.0f / static_cast<float>(parts);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int returned = t.bar->UpdateProcess(share);
        EXPECT_EQ(t.label->text, steps[i].label) << parts << " parts, step " << i + 1;
        EXPECT_EQ(t.bar->number, steps[i].number) << parts << " parts, step " << i + 1;
        EXPECT_EQ(returned, steps[i].returned) << parts << " parts, step " << i + 1;
    }
}

TEST_F(ProcessControllerTest, FiveParts) {
    ExpectSteps(*this, 5, {{"20%", 0, 0}, {"25%", 1, 0}, {"50%", 2, 1}, {"75%", 3, 2}, {"100%", 3, 3}});
    EXPECT_FLOAT_EQ(bar->FillAmount, 1.0f);
    // processFake stays at the last quarter passed below the end, while FillAmount goes on to 1.
    EXPECT_FLOAT_EQ(bar->processFake, 0.75f);
}

TEST_F(ProcessControllerTest, FirstOfFivePartsFillsFourFifthsOfTheFirstSegment) {
    bar->UpdateProcess(0.2f);
    // A segment covers a quarter, so 0.2 / 0.25 = 0.8 of the first one.
    EXPECT_EQ(Fills(), (std::vector<float>{0.8f, -1.0f, -1.0f, -1.0f}));
}

TEST_F(ProcessControllerTest, FourPartsCrossAMilestoneEachAndEndAtExactlyFull) {
    ExpectSteps(*this, 4, {{"25%", 1, 0}, {"50%", 2, 1}, {"75%", 3, 2}, {"100%", 3, 3}});
    EXPECT_FLOAT_EQ(bar->FillAmount, 1.0f);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(ProcessControllerTest, AJumpPastTwoMilestonesAnnouncesOnlyTheHighest) {
    ExpectSteps(*this, 2, {{"50%", 2, 0}, {"100%", 3, 2}});
    // The bar is full after the two halves; without a reset the 0.8 would be added to 1.
    bar->ResetUI();
    EXPECT_EQ(bar->UpdateProcess(0.8f), 0);
    EXPECT_EQ(label->text, "75%");
    EXPECT_FLOAT_EQ(bar->processFake, 0.75f);
}

TEST_F(ProcessControllerTest, AStepBetweenMilestonesShowsTheRealPercentRoundedDown) {
    // 2/7 is 28 % but crosses the first quarter, so the label shows 25%; 3/7 crosses nothing and
    // shows 42.86 cut to 42%.
    ExpectSteps(*this, 7, {{"14%", 0, 0}, {"25%", 1, 0}, {"42%", 1, 1}, {"50%", 2, 1}});
    // 4/7: the first two segments full, the third part-filled, the fourth left as it was (hidden).
    const std::vector<float> fills = Fills();
    EXPECT_FLOAT_EQ(fills[0], 1.0f);
    EXPECT_FLOAT_EQ(fills[1], 1.0f);
    EXPECT_NEAR(fills[2], (4.0f / 7.0f - 0.5f) * 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(fills[3], -1.0f);
}

TEST_F(ProcessControllerTest, AFinishedModelShownAtOnceIsFullAndReportsNoMilestoneBefore) {
    // The argument is a share, not a percent: 100 times the whole bar, clamped to 1.
    EXPECT_EQ(bar->UpdateProcess(100.0f), 0);
    EXPECT_EQ(label->text, "100%");
    EXPECT_FLOAT_EQ(bar->FillAmount, 1.0f);
    EXPECT_EQ(bar->number, 3);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(ProcessControllerTest, ResetEmptiesTheBarAndHidesEverySegment) {
    bar->UpdateProcess(0.6f);
    bar->ResetUI();
    EXPECT_EQ(label->text, "0%");
    EXPECT_EQ(bar->number, 0);
    EXPECT_FLOAT_EQ(bar->FillAmount, 0.0f);
    EXPECT_EQ(Fills(), (std::vector<float>{-1.0f, -1.0f, -1.0f, -1.0f}));
    // Fills gives -1 for a hidden segment whatever its amount, so the amounts underneath are
    // checked separately.
    for (const engine::Image* s : segments) EXPECT_FLOAT_EQ(s->fillAmount(), 0.0f);
}

TEST_F(ProcessControllerTest, ABarWithoutSegmentsOrLabelStillCounts) {
    bar->listProcess.clear();
    bar->txtProcess = nullptr;
    EXPECT_EQ(bar->UpdateProcess(0.5f), 0);
    EXPECT_EQ(bar->number, 2);
}

}  // namespace
