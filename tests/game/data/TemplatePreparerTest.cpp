// Template preparation: colour keys read from material names, the part and marble orders (with the half-turn
// rule), keys kept from the authored child index, and the committed templates matching their sources.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DataTestSupport.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelMaterialData.h"
#include "game/data/TemplatePreparer.h"

using namespace game;
using data_test::FixtureTemplates;
using data_test::ReadJson;
using data_test::SourceDir;

namespace {

// Returns the colour keys in stored order, so one comparison checks both the keys and the sorting
// of the marbles.
std::vector<int> Numbers(const ModelTemplate::Part& part) {
    std::vector<int> out;
    for (const auto& m : part.marbles) out.push_back(m.Number);
    return out;
}

// Returns each part's authored child index in sorted order, so {2, 4} means that child 2 now
// stands before child 4.
std::vector<int> Keys(const ModelTemplate& model) {
    std::vector<int> out;
    for (const auto& p : model.parts) out.push_back(p.typePart);
    return out;
}

// A refused fixture fails the test with the reader's first message, yet the caller still gets an
// empty template. Check the number of parts before indexing into them.
ModelTemplate PrepareFixture(const std::string& name) {
    JsonReader reader(name, false);
    auto model =
        TemplatePreparer::Prepare(ReadJson(FixtureTemplates() / "unprepared" / (name + ".json")), reader);
    EXPECT_TRUE(model) << (reader.errors().empty() ? "" : reader.errors().front());
    return model ? *model : ModelTemplate{};
}

// The reads go from the longest to the shortest. For "M12" the two-character read sets 12, and the
// single "1" is then skipped because the key is no longer -1; without that condition the result
// would be 1. Names too short for a read, down to the empty one, must leave the current key alone.
TEST(TemplatePreparer, ColourKeyFromMaterialName) {
    struct Case {
        const char* name;
        // The key held before the name is read; -1 means none yet. It is also the result when no
        // read applies.
        int current;
        int expected;
    };
    const Case cases[] = {
        {"M0_5", -1, 17}, {"M0_5_gold", -1, 17}, {"M0_5", 3, 17},  // characters 2-4 "0_5"
        {"M12", -1, 12},  {"M12_red", -1, 12},   {"x07", -1, 7},   // characters 2-3
        {"M5_x", -1, 5},  {"M5", -1, 5},                           // two fail, one succeeds
        {"M5_x", 9, 9},                                            // one only while still -1
        {"M12", 4, 12},                                            // two override
        {"Mx5", -1, -1},  {"M", -1, -1},         {"", -1, -1},
        {"M+1", -1, -1},  {"M 1", -1, -1},       {"M-1", -1, -1},  // whole part must be digits
        {"M0_6", -1, 0},                                           // "0_" fails, "0" reads
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemplatePreparer::ColourKeyFromMaterialName(c.name, c.current), c.expected)
            << '"' << c.name << "\" from " << c.current;
}

// The turns of the chain combine before the test: 90 + 90 is a half turn though neither step is
// one, while 180 + 180 comes back to none. The sign does not matter, and 179 shows that the
// tolerance is below one degree.
TEST(TemplatePreparer, HalfTurnIsReadFromTheWholeParentChain) {
    EXPECT_TRUE(TemplatePreparer::IsHalfTurn(TemplatePreparer::WorldYaw({{0, 180, 0}})));
    EXPECT_TRUE(TemplatePreparer::IsHalfTurn(TemplatePreparer::WorldYaw({{0, 90, 0}, {0, 90, 0}})));
    EXPECT_TRUE(TemplatePreparer::IsHalfTurn(TemplatePreparer::WorldYaw({{0, -180, 0}})));
    EXPECT_FALSE(TemplatePreparer::IsHalfTurn(TemplatePreparer::WorldYaw({{0, 180, 0}, {0, 180, 0}})));
    EXPECT_FALSE(TemplatePreparer::IsHalfTurn(TemplatePreparer::WorldYaw({{0, 179, 0}})));
    EXPECT_FALSE(TemplatePreparer::IsHalfTurn(TemplatePreparer::WorldYaw({{0, 0, 0}})));
}

TEST(TemplatePreparer, MarbleOrders) {
    using M = ModelTemplate::Marble;
    // The last argument goes into Number, which serves here as a label for the authored position,
    // so the expected lists name the marbles directly.
    auto at = [](float x, float y, float z, int n) { return M{{x, y, z}, {0, 0, 0}, n}; };
    // Marbles 0 and 4 share one position to show that ties are stable. Marbles 1 and 2 differ only
    // in height, so they tie as well in the order that ignores height and stay 1, 2 there.
    const std::vector<M> authored = {at(1, 0, 0, 0), at(0, 0, 0, 1), at(0, 1, 0, 2),
                                     at(0, 0, 1, 3), at(1, 0, 0, 4), at(2, 0, 1, 5)};
    // Takes the marbles by value because the sorts work in place: each one starts again from the
    // authored order, which the stability checks depend on.
    auto order = [](std::vector<M> marbles, auto sort) {
        sort(marbles);
        std::vector<int> out;
        for (const M& m : marbles) out.push_back(m.Number);
        return out;
    };
    // Half turn: height up, then z down, then x up; equal keys (0 and 4) keep their authored order.
    EXPECT_EQ(order(authored, [](auto& m) { TemplatePreparer::SetPostion(m, true); }),
              (std::vector<int>{3, 5, 1, 0, 4, 2}));
    // Otherwise: z up, then x down; height plays no part.
    EXPECT_EQ(order(authored, [](auto& m) { TemplatePreparer::SetPostion(m, false); }),
              (std::vector<int>{0, 4, 1, 2, 5, 3}));
    // SetY: height up, then z up, then x down.
    EXPECT_EQ(order(authored, [](auto& m) { TemplatePreparer::SetY(m); }),
              (std::vector<int>{0, 4, 1, 5, 3, 2}));
}

TEST(TemplatePreparer, OnePartKeepsTheColourKeysInMarbleOrder) {
    const ModelTemplate model = PrepareFixture("Flag_France");
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(Numbers(model.parts[0]), (std::vector<int>{12, 3, 7}));
    EXPECT_EQ(model.name, "Flag_France");
    EXPECT_EQ(model.mesh, ModelTemplate::kMeshBall);
    // The single entry, 3, equals the number of marbles in the only part.
    EXPECT_EQ(model.thumbnail.marbles, std::vector<int>{3});
    EXPECT_EQ(model.middleToRotatePosition, glm::vec3(0.0f));
}

// typePart is the authored child index, not the sorted place. Child 0 is skipped but still takes
// up its index, so no part has key 0, and child 1, the highest, comes last. Low_A (2) stays ahead
// of the other low part (4) because equal heights keep their authored order.
TEST(TemplatePreparer, PartsSortByHeightStablyAndKeepTheirChildIndex) {
    const ModelTemplate model = PrepareFixture("brick_bike");
    // Child 0 has no children and is no part; Low_A and Low_B stand at the same height.
    EXPECT_EQ(Keys(model), (std::vector<int>{2, 4, 3, 1}));
    // Has to stop the test on a mismatch, since the lines below index up to parts[3] and the
    // comparison of the keys only records a failure.
    ASSERT_EQ(model.parts.size(), 4u);
    EXPECT_EQ(model.parts[0].name, "Low_A");
    EXPECT_EQ(Numbers(model.parts[0]), (std::vector<int>{6, 4, 5, 3}));  // no turn: z up, then x down
    EXPECT_EQ(model.parts[2].resetVector3, glm::vec3(0, 1.5f, 0));
    EXPECT_EQ(model.parts[3].marbles[0].rotation, glm::vec3(0, 90, 0));
    EXPECT_EQ(model.mesh, ModelTemplate::kMeshBrick);
    EXPECT_EQ(model.scale, glm::vec3(0.5f));
    EXPECT_EQ(model.thumbnail.marbles, (std::vector<int>{4, 2, 1, 2}));
}

// The marble order is chosen for each part from its own turn in the world, so both orders occur
// within this one model.
TEST(TemplatePreparer, FivePartsWithKeysFromEveryNameForm) {
    const ModelTemplate model = PrepareFixture("Fruit_Apple");
    EXPECT_EQ(Keys(model), (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(model.parts.size(), 5u);
    // "M0_5_gold" 17, "M5_x" 5, "M12" 12; half turn: (0,0,1) first, then x up, then the upper marble.
    EXPECT_EQ(Numbers(model.parts[0]), (std::vector<int>{3, 5, 17, 12}));
    // The last part turns back round: a full turn in the world, so z up, then x down.
    EXPECT_EQ(Numbers(model.parts[4]), (std::vector<int>{14, 13, 6}));
}

TEST(TemplatePreparer, BadSourcesAreRefusedWithThePathOfEachProblem) {
    // Returns every problem recorded for a source that must be refused. The text itself has to be
    // valid JSON, as parse throws on a syntax error before the preparer sees anything.
    const auto problems = [](const char* text) {
        JsonReader reader("in.json", false);
        EXPECT_FALSE(TemplatePreparer::Prepare(nlohmann::json::parse(text), reader)) << text;
        return reader.errors();
    };
    // An empty string stands for no errors, so a wrongly accepted source fails the comparison
    // instead of calling front() on an empty list.
    auto first = [&](const char* text) {
        auto errors = problems(text);
        return errors.empty() ? std::string() : errors.front();
    };
    EXPECT_EQ(first(R"({"name": "Flag_Mars", "material": "Ball", "children": []})"),
              "in.json: type: unknown model \"Flag_Mars\" (give \"type\" or name the root after the model)");
    EXPECT_EQ(first(R"({"name": "Flag_USA", "material": "Ball", "children": [{"name": "lonely"}]})"),
              "in.json: children: no part: no child of the root has children");
    EXPECT_EQ(
        first(R"({"name": "Flag_USA", "material": "Wood", "children": [{"children": [{"position": [0,0,0],
                      "material": "M01"}]}]})"),
        "in.json: material: expected \"Ball\" or \"Brick\", found \"Wood\"");
    EXPECT_EQ(
        first(R"({"name": "Flag_USA", "material": "Ball", "children": [{"children": [{"position": [0,0,0],
                      "material": "Mxx"}]}]})"),
        "in.json: children[0].children[0].material: no colour key in the material name \"Mxx\"");
    // The material is readable here, so the short position is the only problem and its path comes
    // first.
    EXPECT_EQ(first(R"({"name": "Flag_USA", "material": "Ball", "children": [{"children": [{"position": [0,0],
                      "material": "M01"}]}]})"),
              "in.json: children[0].children[0].position: expected [x, y, z], found a list of 2");
}

TEST(TemplatePreparer, ClearStripsTheGameDataAndPreparesBackToTheSameShape) {
    const ModelTemplate model = PrepareFixture("brick_bike");
    // The base material must itself yield a key, or preparing again would be refused: in
    // "M00_base" the two characters after the M read as 0, which is the Number expected of each
    // marble below.
    const nlohmann::json cleared = TemplatePreparer::Clear(model, "M00_base");
    EXPECT_FALSE(cleared.contains("MiddleToRotate"));
    EXPECT_FALSE(cleared.contains("thumbnail"));
    EXPECT_EQ(cleared["children"][0]["children"][0]["material"], "M00_base");
    EXPECT_FALSE(cleared["children"][0]["children"][0].contains("Number"));
    // Every colour is gone (base look, key 0), but the structure and the orders prepare again unchanged.
    JsonReader reader("cleared", false);
    auto again = TemplatePreparer::Prepare(cleared, reader);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->parts.size(), model.parts.size());
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        // Clear writes the parts in sorted order, so the authored indexes do not survive the round
        // trip: the keys 2, 4, 3, 1 come back as 0, 1, 2, 3.
        EXPECT_EQ(again->parts[i].typePart, static_cast<int>(i));  // the sorted order is now the child order
        for (std::size_t m = 0; m < model.parts[i].marbles.size(); ++m) {
            // The marbles were written in their sorted order too, so sorting them again must leave
            // every position where it was.
            EXPECT_EQ(again->parts[i].marbles[m].position, model.parts[i].marbles[m].position);
            EXPECT_EQ(again->parts[i].marbles[m].Number, 0);
        }
    }
}

TEST(TemplatePreparer, RunReportsUnreadableInputAndUnwritableOutput) {
    const auto dir = data_test::ScratchDir("prepare");
    EXPECT_EQ(RunPrepareTemplate((dir / "missing.json").string(), (dir / "out.json").string()), 1);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run reads it.
    std::ofstream(dir / "broken.json") << "{";
    // The brackets balance, so this is well-formed JSON at an extreme depth. It has to end in a
    // return of 1, not in an exhausted stack.
    std::ofstream(dir / "deep.json") << std::string(100000, '[') << std::string(100000, ']');
    // 1e999 is valid JSON syntax but beyond the range of a double, so the failure comes from the
    // number and not from the structure.
    std::ofstream(dir / "huge.json") << R"({"name": "x", "scale": [1e999, 1, 1], "children": []})";
    for (const char* bad : {"broken.json", "deep.json", "huge.json"})
        EXPECT_EQ(RunPrepareTemplate((dir / bad).string(), (dir / "out.json").string()), 1) << bad;
    const std::string source = (FixtureTemplates() / "unprepared" / "Flag_France.json").string();
    // The source is good, so only the output can fail. The run does not create missing
    // directories, which is why the update branch of the next test does so itself.
    EXPECT_EQ(RunPrepareTemplate(source, (dir / "no-such-dir" / "out.json").string()), 1);
    EXPECT_EQ(RunPrepareTemplate(source, (dir / "out.json").string()), 0);
    JsonReader reader("out", false);
    // A return of 0 is not enough: the written file must also load as a template.
    EXPECT_TRUE(ModelTemplate::FromJson(ReadJson(dir / "out.json"), 20, reader));
}

// The committed prepared templates are what preparing their sources gives today. To refresh them after a
// change of a source or of the preparation: MOSAIC_UPDATE_TEMPLATES=1 mosaic_game_data_tests.
TEST(TemplatePreparer, CommittedTemplatesMatchTheirSources) {
    // Only the presence of the variable counts, so setting it to 0 or to nothing also turns
    // updating on.
    const bool update = std::getenv("MOSAIC_UPDATE_TEMPLATES") != nullptr;
    const std::pair<std::filesystem::path, std::filesystem::path> pairs[] = {
        {SourceDir() / "tools/models/Flag_USA.json", SourceDir() / "content/PrefabModelBall/Flag_USA.json"},
        {SourceDir() / "tools/models/brick_emoji_smile.json",
         SourceDir() / "content/PrefabModelBrick/brick_emoji_smile.json"},
        {FixtureTemplates() / "unprepared/Flag_France.json",
         FixtureTemplates() / "PrefabModelBall/Flag_France.json"},
        {FixtureTemplates() / "unprepared/Fruit_Apple.json",
         FixtureTemplates() / "PrefabModelBall/Fruit_Apple.json"},
        {FixtureTemplates() / "unprepared/brick_bike.json",
         FixtureTemplates() / "PrefabModelBrick/brick_bike.json"},
    };
    const auto scratch = data_test::ScratchDir("prepared");
    for (const auto& [source, prepared] : pairs) {
        // Updating writes straight over the committed file. Otherwise the result goes to the
        // scratch folder under the same file name, so two pairs must not share a name.
        const auto out = update ? prepared : scratch / prepared.filename();
        if (update) std::filesystem::create_directories(prepared.parent_path());
        ASSERT_EQ(RunPrepareTemplate(source.string(), out.string()), 0) << source;
        if (!update) {
            // Compares the whole text, so a change of formatting or key order makes a template
            // stale just as a changed value does.
            EXPECT_EQ(data_test::ReadText(out), data_test::ReadText(prepared))
                << prepared << " is stale: run with MOSAIC_UPDATE_TEMPLATES=1";
        }
    }
}

}  // namespace
