// The names players read: the shipped ones are words, not keys, and a missing or bad name falls back to the
// key's own reading rather than an empty tile.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/Resources.h"
#include "game/data/DisplayNames.h"
#include "game/data/JsonReader.h"

using game::DisplayNames;
using game::JsonReader;
using nlohmann::json;

namespace {

TEST(DisplayNames, TheShippedNamesAreAPlayersWords) {
    engine::Resources resources(data_test::ContentDir());
    auto names = DisplayNames::Load(resources);
    EXPECT_EQ(names->Model("Flag_Portuga"), "Portugal");
    EXPECT_EQ(names->Model("Flag_VIE"), "Vietnam");
    EXPECT_EQ(names->Model("brickfood_fizza"), "Pizza");
    EXPECT_EQ(names->Category("Trafic"), "Traffic");
    EXPECT_EQ(names->models.size(), 66u);
}

TEST(DisplayNames, AMissingOrBadNameReadsFromItsKey) {
    JsonReader reader("Data/DisplayNames", false);
    DisplayNames names;
    names.ReadJson(json::parse(R"({"Models": {"Flag_UK": "Britain", "Flag_USA": 3, "Flag_VIE": ""},
                                   "Categories": []})"),
                   reader);
    EXPECT_EQ(reader.errorCount(), 3u);
    EXPECT_EQ(names.Model("Flag_UK"), "Britain");
    EXPECT_EQ(names.Model("Flag_USA"), "Flag USA");
    EXPECT_EQ(names.Model("brick_emoji_zzz"), "Emoji zzz");
    EXPECT_EQ(names.Category("Fruit"), "Fruit");
}

}  // namespace
