// The content validator on a copy of the shipped content: each authoring mistake is reported with its
// resource, and the copy's own report is the shipped content's.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "ToolsTestSupport.h"
#include "game/tools/ContentValidator.h"

using game::ContentValidator;
using nlohmann::json;
using tools_test::ReadText;
using tools_test::SourceDir;

namespace {

// Breaks a scratch copy of the content one mistake at a time and looks for the validator's message
// about it. The suite makes the copy once and keeps the report on it, still untouched, as a
// baseline. With edits one JSON file, runs the validator and writes the old text back; the test
// for missing files does the same by hand for a template, a picture and a clip. The tests share
// that one copy, so each has to leave it as it found it.
class ContentValidatorTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = new std::filesystem::path(tools_test::ScratchDir("validator"));
        // No overwrite option is given, so this throws if a file is already there: the scratch
        // directory must not hold an earlier copy.
        std::filesystem::copy(SourceDir() / "content", *root_, std::filesystem::copy_options::recursive);
        // Taken before a test can change a file, so it describes the untouched copy.
        baseline_ = new std::vector<std::string>(ContentValidator(*root_).Run());
    }
    static void TearDownTestSuite() {
        delete root_;
        delete baseline_;
    }
    static std::filesystem::path File(const std::string& relative) { return *root_ / relative; }

    // The problems found once `change` has been made to the JSON file `relative`; the file is put back after.
    // A template's change is checked on that template alone, to keep the run short.
    static std::vector<std::string> With(const std::string& relative,
                                         const std::function<void(json&)>& change) {
        // The raw text is kept for the way back, because dump sorts the keys and indents anew and
        // would not give the same file.
        const std::string original = ReadText(File(relative));
        json value = json::parse(original);
        change(value);
        tools_test::WriteText(File(relative), value.dump(1));
        const bool model = relative.rfind("Prefab", 0) == 0;
        // A template's file name is its model's name. A file under Data names no model, so the
        // result is dereferenced only in the template branch below.
        const auto type = game::TypeModelFromName(std::filesystem::path(relative).stem().string());
        std::vector<std::string> problems =
            model ? ContentValidator(*root_).Run(ContentValidator::kTemplates, {*type})
                  : ContentValidator(*root_).Run(ContentValidator::kAll & ~ContentValidator::kTemplates);
        // The next case starts from this file again. Left changed, the mistakes would pile up and
        // a case could pass on the problem of an earlier one.
        tools_test::WriteText(File(relative), original);
        return problems;
    }
    // Matches any part of a problem, so an expected text may leave out the resource or the rest of
    // the sentence.
    static bool Has(const std::vector<std::string>& problems, const std::string& text) {
        for (const std::string& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }

    // Static because With and File are static and the whole suite works on one copy; null until
    // SetUpTestSuite has run.
    static std::filesystem::path* root_;
    static std::vector<std::string>* baseline_;
};
std::filesystem::path* ContentValidatorTest::root_ = nullptr;
std::vector<std::string>* ContentValidatorTest::baseline_ = nullptr;

TEST_F(ContentValidatorTest, TheCopyReportsWhatTheShippedContentDoes) {
    const unsigned quick = ContentValidator::kAll & ~ContentValidator::kTemplates;
    std::vector<std::string> quickBaseline;
    // A problem begins with its resource, so the prefix marks those found in templates. They are
    // dropped because the run on the source folder below leaves the templates out.
    for (const std::string& p : *baseline_)
        if (p.rfind("Prefab", 0) != 0) quickBaseline.push_back(p);
    // The two reports must agree in text and order but need not be empty: a problem the shipped
    // content has of its own does not fail this line.
    EXPECT_EQ(quickBaseline, ContentValidator(SourceDir() / "content").Run(quick));
    EXPECT_FALSE(Has(*baseline_, "Prefab"));
    EXPECT_FALSE(Has(*baseline_, "is offered by no selection screen"));
}

TEST_F(ContentValidatorTest, EachMistakeIsReportedWithItsResource) {
    // Narrows a change to one top-level entry. Only the pointer to the key is captured, so it has
    // to outlive the case, as a string literal does.
    auto list = [](const char* key, std::function<void(json&)> f) {
        return [key, f](json& v) { f(v[key]); };
    };
    // Finds the variable by its Type, not its Name. If none matches, nothing is changed and the
    // case fails because its expected problem is not reported.
    auto remote = [](const char* name, std::function<void(json&)> f) {
        return [name, f](json& v) {
            for (json& e : v["RemoteVariableInfos"])
                if (e["Type"] == name) f(e);
        };
    };
    auto firstMarble = [](std::function<void(json&)> f) {
        return [f](json& v) { f(v["parts"][0]["marbles"][0]); };
    };
    // One mistake: the file is relative to the content folder, and the expected text must appear
    // within one of the problems found.
    struct Case {
        const char* name;
        std::string file;
        std::function<void(json&)> change;
        std::string expected;
    };
    const std::string lists = "Data/ListTypeModels.json", balls = "Data/DataModelBall.json";
    const std::string palette = "Data/DataAsset.json", remotes = "Data/RemoteVariableInfoSO.json";
    const std::string ship = "PrefabModelBrick/brick_ship.json";
    // Many expected texts carry numbers of the shipped content and move with it. Flag_UK pushed
    // onto the ball list lands at index 38 because the list has 38 entries, so one more ball model
    // makes it 39. The tile counts 10 and 28 are of the same kind. Places matter too: the first
    // remote variable has to be open_ad_on_off, and the one at index 3 banner_ad_on_off.
    const Case cases[] = {
        {"a model listed twice", lists, list("ListTypeModelsBall", [](json& l) { l.push_back("Flag_UK"); }),
         "Data/ListTypeModels: ListTypeModelsBall[38]: \"Flag_UK\" is listed twice"},
        {"a brick in the ball list", lists,
         list("ListTypeModelsBall", [](json& l) { l.push_back("brick_ship"); }),
         "\"brick_ship\" is a Brick model, not a Ball one"},
        {"a model offered nowhere", lists,
         list("ListTypeModelsBrick", [](json& l) { l.erase(std::find(l.begin(), l.end(), "brick_bike")); }),
         "Data/ListTypeModels: brick_bike is offered by no selection screen"},
        {"too few slots in a category list", lists,
         list("NativeAdSlots", [](json& s) { s["ListModel"] = 2; }),
         "a category list of 10 tiles needs 3 native-ad slots"},
        {"too few slots in the brick list", lists,
         list("NativeAdSlots", [](json& s) { s["PopupChooseModelBrick"] = 1; }),
         "the brick list of 28 tiles needs 9 native-ad slots"},
        {"no slot in the grid", lists, list("NativeAdSlots", [](json& s) { s["PopupChooseModelBall"] = 0; }),
         "the category grid needs a native-ad slot"},
        {"a model in two categories", balls, [](json& v) { v["Catergorys"]["Fruit"].push_back("Flag_UK"); },
         "Data/DataModelBall: Flag_UK is listed in Flag and in Fruit"},
        {"a model without pictures", balls, [](json& v) { v["AssetModels"].erase("Fruit_Apple"); },
         "Data/ListTypeModels: Fruit_Apple has no pictures in Data/DataModelBall"},
        {"a category without its icon", balls, [](json& v) { v["IconsCatergory"].erase("Emoji"); },
         "category Emoji has no icon"},
        {"a model without a display name", "Data/DisplayNames.json",
         [](json& v) { v["Models"].erase("Flag_Portuga"); }, "Data/DisplayNames: Flag_Portuga has no display name"},
        {"a category without a display name", "Data/DisplayNames.json",
         [](json& v) { v["Categories"].erase("Trafic"); }, "category Trafic has no display name"},
        {"a display name that is no text", "Data/DisplayNames.json",
         [](json& v) { v["Models"]["Flag_VIE"] = 7; }, "Models.Flag_VIE: expected a name"},
        {"two colours alike", palette, [](json& v) { v["listMaterials"][17]["color"] = "#FFD020"; },
         "Data/DataAsset: colour keys 5 and 17 are too alike"},
        {"an uncoloured look like a palette colour", palette,
         [](json& v) { v["MaterialBlackDefault"]["color"] = "#4D4F55"; },
         "MaterialBlackDefault looks too much like colour key 22"},
        {"an uncoloured look alike only to a protan viewer", palette,
         [](json& v) { v["MaterialWhiteDefault"]["color"] = "#367278"; },
         "MaterialWhiteDefault looks too much like colour key 16 to a protan viewer"},
        {"a material named for another key", palette,
         [](json& v) { v["listMaterials"][3]["name"] = "M04_red"; },
         "listMaterials[3] is named \"M04_red\", which marks colour key 4"},
        {"too small a palette", palette,
         [](json& v) { v["listMaterials"].erase(v["listMaterials"].begin() + 17, v["listMaterials"].end()); },
         "the palette has 17 keys; at least 18 are needed"},
        {"the uncoloured look as a colour", ship, firstMarble([](json& m) { m["Number"] = 0; }),
         "PrefabModelBrick/brick_ship: uses colour key 0"},
        {"a key outside the palette", ship, firstMarble([](json& m) { m["Number"] = 99; }), "colour key 99"},
        {"a scale no float holds", ship, [](json& v) { v["scale"] = json::array({1e308, 1, 1}); },
         "PrefabModelBrick/brick_ship: scale[0]: number out of range: the number 1e+308"},
        {"two marbles in one place", ship,
         [](json& v) { v["parts"][0]["marbles"][1]["position"] = v["parts"][0]["marbles"][0]["position"]; },
         "1 place(s) hold two marbles"},
        {"too wide for the portrait view", ship, firstMarble([](json& m) { m["position"][0] = 40.0; }),
         "wider than tall for the portrait view"},
        {"a scale too large for the view", ship, [](json& v) { v["scale"] = {3.0, 3.0, 3.0}; },
         "at scale 3 it opens"},
        {"too few parts", ship,
         [](json& v) {
             // Erasing from index 2 on leaves parts 0 and 1, one fewer than the minimum of 3.
             v["parts"].erase(v["parts"].begin() + 2, v["parts"].end());
             // The thumbnail's marbles are cut at the same index, so they stay in step with the
             // parts that are left.
             v["thumbnail"]["marbles"].erase(v["thumbnail"]["marbles"].begin() + 2,
                                             v["thumbnail"]["marbles"].end());
         },
         "2 parts; a model has 3 to 15"},
        {"a colour-blind clash", ship, firstMarble([](json& m) { m["Number"] = 14; }),
         "colour keys 14 and 17 look alike to a protan viewer"},
        {"a variable of no known type", remotes,
         remote("inter_ad_capping_time", [](json& e) { e["TypeVariable"] = "Integer"; }),
         "\"Integer\" is not BooleanValue, DoubleValue, LongValue or StringValue"},
        {"a mistyped default", remotes,
         remote("open_ad_on_off", [](json& e) { e["DefaultValueBoolean"] = "yes"; }),
         "DefaultValueBoolean: the default of a BooleanValue is missing or mistyped"},
        {"a variable missing", remotes,
         [](json& v) { v["RemoteVariableInfos"].erase(v["RemoteVariableInfos"].begin()); },
         "open_ad_on_off is not declared"},
        {"a variable declared twice", remotes,
         [](json& v) { v["RemoteVariableInfos"].push_back(v["RemoteVariableInfos"][3]); },
         "\"banner_ad_on_off\" is declared twice"},
        {"a name apart from its type", remotes,
         remote("level_show_rate", [](json& e) { e["Name"] = "level"; }),
         "Name: \"level\" must equal its Type"},
        {"no notification texts", "Data/NotificationConfig.json",
         [](json& v) { v["NotiContents"] = json::array(); },
         "Data/NotificationConfig: NotiContents must list at least one"},
        {"a notification title too long", "Data/NotificationConfig.json",
         [](json& v) { v["NotiContents"][2]["Tittle"] = std::string(60, 'a'); },
         "NotiContents[2].Tittle: longer than 40 characters"},
        {"a sound missing", "Data/SoundEffect.json", [](json& v) { v["soundCollection"].erase("Win"); },
         "Data/SoundEffect: has no clip for Win"},
        {"a sound without its file", "Data/SoundMusic.json",
         [](json& v) { v["soundCollection"]["BGMagnet"] = "Sounds/Nothing"; },
         "BGMagnet: no file for \"Sounds/Nothing\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A text already in the baseline would be found whatever the change did, so the case would
        // prove nothing. A failure here ends the whole test, and the cases after it do not run.
        ASSERT_FALSE(Has(*baseline_, c.expected)) << "the shipped content already says so";
        const auto problems = With(c.file, c.change);
        // A failure here lets the loop go on, so one run shows every case that misses its message,
        // with the problems found instead.
        EXPECT_TRUE(Has(problems, c.expected)) << ::testing::PrintToString(problems);
    }
}

TEST_F(ContentValidatorTest, AMissingTemplateOrPictureOrAClipThatDoesNotDecodeIsReported) {
    const auto templatePath = File("PrefabModelBall/Flag_UK.json"), clip = File("Sounds/Click.wav");
    const auto picture = File("Sprites/Models/brick_ship_full.png");
    // All three are read before the first removal, since these strings are all that the files can
    // be restored from.
    const std::string templateText = ReadText(templatePath), clipBytes = ReadText(clip),
                      pictureBytes = ReadText(picture);
    std::filesystem::remove(templatePath);
    std::filesystem::remove(picture);
    // The length is given because the literal holds zero bytes: without it the string would stop
    // after the fifth character. The 12 bytes are a RIFF header whose size, 4, covers just the
    // word WAVE, so there is no format or sample data to decode.
    tools_test::WriteText(clip, std::string("RIFF\x04\0\0\0WAVE", 12));
    // One run covers all three mistakes. The model list narrows the template check to Flag_UK, yet
    // the missing picture of brick_ship is still expected, so the catalogue check must not be
    // narrowed by it.
    const auto problems = ContentValidator(*root_).Run(
        ContentValidator::kTemplates | ContentValidator::kSounds | ContentValidator::kCatalogues,
        {game::TypeModel::Flag_UK});
    // Put back before the expectations, so that the other tests find the copy whole whatever the
    // outcome and whichever order they run in.
    tools_test::WriteText(templatePath, templateText);
    tools_test::WriteText(clip, clipBytes);
    tools_test::WriteText(picture, pictureBytes);
    EXPECT_TRUE(Has(problems, "PrefabModelBall/Flag_UK: no template for Flag_UK"));
    EXPECT_TRUE(Has(problems, "Data/SoundEffect: Click: \"Click.wav\" does not decode"));
    EXPECT_TRUE(
        Has(problems,
            "Data/DataModelBrick: brick_ship coloured: no picture at \"Sprites/Models/brick_ship_full\""));
}

TEST_F(ContentValidatorTest, TheCommandExitsNonZeroOnProblems) {
    const auto dir = tools_test::ScratchDir("validator-empty");
    // Nothing has been put into this folder, so the files the validator needs are missing and it
    // has problems to report.
    EXPECT_EQ(game::RunValidateContent({dir.string()}), 1);
    // Two folders give 2 and not 1, so a script can tell a wrong call from content with problems.
    EXPECT_EQ(game::RunValidateContent({"a", "b"}), 2);
}

}  // namespace
