// The selection screens' model lists: the shipped ones offer every model once, and a bad entry costs only
// its own tile.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/Resources.h"
#include "game/data/JsonReader.h"
#include "game/data/ListTypeModels.h"

using game::JsonReader;
using game::ListTypeModels;
using game::TypeModel;
using nlohmann::json;

namespace {

// Loads the model lists from the shipped content, then reads a deliberately faulty document to
// show how each fault is handled. Load goes through a Resources root, while ReadJson fills a list
// object directly and reports to a JsonReader, whose collected errors are compared at the end. A
// rejected entry leaves the rest of its list in use.
TEST(ListTypeModels, TheShippedListsOfferEveryModelOnItsScreen) {
    engine::Resources resources(data_test::ContentDir());
    auto lists = ListTypeModels::Load(resources);
    // Ball models are numbers 0 to 37 and Brick ones 38 to 65, so 38 and 28 entries without
    // repeats cover all 66.
    EXPECT_EQ(lists->ListTypeModelsBall.size(), 38u);
    EXPECT_EQ(lists->ListTypeModelsBrick.size(), 28u);
    EXPECT_EQ(lists->ListTypeModelsBall.front().type, TypeModel::Flag_USA);
    EXPECT_GE(lists->nativeAdSlots.PopupChooseModelBrick, 9);
    EXPECT_EQ(ListTypeModels::Load(resources), lists);  // cached
}

TEST(ListTypeModels, BadEntriesAreSkippedWithAnError) {
    JsonReader reader("Data/ListTypeModels", false);
    ListTypeModels lists;
    lists.ReadJson(json::parse(R"({"ListTypeModelsBall": ["Flag_UK", "Flag_Mars", "brick_bike", "Flag_UK", 4],
        "ListTypeModelsBrick": ["brick_bike"], "NativeAdSlots": {"ListModel": -1, "PopupChooseModelBrick": 2}})"),
                   reader);
    // Of the five Ball entries only the first Flag_UK survives. The size is asserted because the
    // next line indexes the list.
    ASSERT_EQ(lists.ListTypeModelsBall.size(), 1u);
    EXPECT_EQ(lists.ListTypeModelsBall[0].type, TypeModel::Flag_UK);
    ASSERT_EQ(lists.ListTypeModelsBrick.size(), 1u);
    // The refused -1 leaves the slot count at 0, while the valid count beside it is still taken.
    EXPECT_EQ(lists.nativeAdSlots.ListModel, 0);
    EXPECT_EQ(lists.nativeAdSlots.PopupChooseModelBrick, 2);
    // The whole list is compared, so wording and order both count. Indexes are positions in the
    // JSON, with skipped entries counted.
    const std::vector<std::string> expected = {
        "Data/ListTypeModels: ListTypeModelsBall[1]: unknown model \"Flag_Mars\"; skipped",
        "Data/ListTypeModels: ListTypeModelsBall[2]: \"brick_bike\" is a Brick model, not a Ball one; "
        "skipped",
        "Data/ListTypeModels: ListTypeModelsBall[3]: \"Flag_UK\" is listed twice; the second is skipped",
        "Data/ListTypeModels: ListTypeModelsBall[4]: expected a text, found number",
        "Data/ListTypeModels: NativeAdSlots.ListModel: a count of slots cannot be negative",
        "Data/ListTypeModels: NativeAdSlots.PopupChooseModelBall: missing",
    };
    EXPECT_EQ(reader.errors(), expected);
    // A missing file is empty lists, not a crash.
    engine::Resources nowhere(data_test::ScratchDir("no-lists"));
    EXPECT_TRUE(ListTypeModels::Load(nowhere)->ListTypeModelsBall.empty());
}

}  // namespace
