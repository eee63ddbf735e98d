// The bounded reader: hostile text is refused with a short reason and never reaches the parser's limits,
// a caller's stack or an error line verbatim.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using engine::BoundedJsonReader;

namespace {

// Feeds the JSON reader text that breaks its size, depth, number or encoding rules and checks the
// reason it reports. Nested builds balanced lists of a chosen depth, so the byte at which a limit
// trips can be worked out by hand. The last test takes the same path through Resources, where the
// reason ends up in the log behind the resource's name.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(BoundedJsonReader, RefusesWhatIsOutOfBoundsWithAShortReason) {
    // At most 1000 bytes and 8 levels. Byte positions count from zero, so the ninth bracket of
    // Nested(9) is reported at byte 8.
    const BoundedJsonReader::Limits limits{1000, 8};
    struct Case {
        std::string text;
        std::string reason;  // the start of the error line
    };
    const Case cases[] = {
        {Nested(9), "nested deeper than 8 at byte 8"},
        {R"({"a": 1e999})", "not valid JSON: a number out of range"},
        {R"({"a": -1e999})", "not valid JSON: a number out of range"},
        {std::string(1001, ' '), "larger than 1000 bytes"},
        {"{\"a\": \"\xff\xfe\"}", "not valid JSON at byte"},
        {std::string("{\"a\":\0 1}", 9), "not valid JSON at byte"},
        {R"({"DataAll": [[1, {"IsPlay": tru)", "not valid JSON at byte"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BoundedJsonReader::Parse(c.text, limits, &error)) << c.reason;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; the byte number after some reasons is left open.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(BoundedJsonReader::Parse(R"(["[[[[[[[[[[[[", "\"{{{{{{{{{{"])", limits));
    // The depth limit is inclusive: exactly 8 levels pass. The error pointer may be left out.
    EXPECT_TRUE(BoundedJsonReader::Parse(Nested(8), limits));
}

TEST(BoundedJsonReader, ErrorLinesNeverQuoteTheInput) {
    std::string error;
    EXPECT_FALSE(
        BoundedJsonReader::Parse(R"({"secret-looking-bytes": nope})", BoundedJsonReader::kSave, &error));
    EXPECT_EQ(error.find("secret"), std::string::npos);
    EXPECT_EQ(error.find("nope"), std::string::npos);
    // Describe names a text by its kind and a list by its length, while a number is shown with its
    // value.
    EXPECT_EQ(BoundedJsonReader::Describe(nlohmann::json("secret")), "a text");
    EXPECT_EQ(BoundedJsonReader::Describe(nlohmann::json::array({1, 2})), "a list of 2");
    EXPECT_EQ(BoundedJsonReader::Describe(nlohmann::json(3)), "the number 3");
}

TEST(BoundedJsonReader, AHundredThousandDeepIsRefusedWithoutRecursion) {
    std::string error;
    EXPECT_FALSE(
        BoundedJsonReader::Parse("{\"DataAll\":" + Nested(100000) + "}", BoundedJsonReader::kSave, &error));
    // The prefix takes bytes 0 to 10 and its brace is level 1. The first bracket, at byte 11, is
    // level 2, so level 257 falls at 11 + 255 = 266.
    EXPECT_EQ(error, "nested deeper than 256 at byte 266");
}

TEST(BoundedJsonReader, DumpSafeReplacesBytesThatAreNotText) {
    // Neither byte is valid UTF-8 here: 0xff never occurs in it, and 0xc3 opens a two-byte
    // sequence that is not finished.
    nlohmann::json value = {{"k\xff", "v\xc3"}};
    EXPECT_THROW((void)value.dump(), nlohmann::json::exception);
    // Each bad byte becomes U+FFFD, written as EF BF BD, in keys as well as in values.
    EXPECT_EQ(BoundedJsonReader::DumpSafe(value), "{\"k\xEF\xBF\xBD\":\"v\xEF\xBF\xBD\"}");
}

TEST(BoundedJsonReader, ContentResourcesGoThroughIt) {
    const auto root =
        std::filesystem::temp_directory_path() / ("mosaic-bounded-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Data");
    std::ofstream(root / "Data" / "Huge.json") << R"({"scale": [1e999, 1, 1]})";
    std::ofstream(root / "Data" / "Deep.json") << Nested(5000);
    engine::Resources res(root);
    engine::Log::Clear();
    EXPECT_FALSE(res.LoadJson("Data/Huge"));
    EXPECT_FALSE(res.LoadJson("Data/Deep"));
    const auto lines = engine::Log::Recent();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "resource 'Data/Huge' is not valid JSON: a number out of range");
    // No prefix here, so the 257th bracket is at byte 256.
    EXPECT_EQ(lines[1].text, "resource 'Data/Deep' is nested deeper than 256 at byte 256");
    std::string error;
    EXPECT_FALSE(
        BoundedJsonReader::ParseFile(root / "Data" / "Missing.json", BoundedJsonReader::kContent, &error));
    EXPECT_EQ(error.rfind("cannot be read", 0), 0u);
    engine::Log::Clear();
    std::filesystem::remove_all(root);
}

}  // namespace
