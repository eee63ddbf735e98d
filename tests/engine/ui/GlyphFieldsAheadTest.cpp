// Fields drawn ahead on helper threads: each is drawn once however the taker races the helpers, a taken one
// is never handed out again, the helpers stop when their owner goes, and a font's uploads are the same bytes
// whether its fields were drawn ahead or in place.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphFieldsAhead.h"

using namespace engine;

namespace {

// A field that names its glyph, and a count of how often each glyph was drawn.
struct CountingDraw {
    std::mutex mutex;
    std::map<int, int> draws;
    std::chrono::microseconds pause{0};

    GlyphFieldsAhead::DrawField Function() {
        return [this](int index) {
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++draws[index];
            }
            return GlyphField{std::vector<uint8_t>(std::size_t(index % 7 + 1), uint8_t(index)), index % 7 + 1,
                              1};
        };
    }
};

std::vector<int> Range(int count) {
    std::vector<int> v;
    for (int i = 1; i <= count; ++i) v.push_back(i);
    return v;
}

}  // namespace

TEST(GlyphFieldsAhead, EachFieldIsDrawnOnceAndTakenOnceWhateverTheHelpers) {
    for (std::size_t helpers : {0u, 1u, 4u}) {
        CountingDraw counting;
        counting.pause = std::chrono::microseconds(50);
        std::vector<int> indices = Range(120);
        indices.push_back(7);  // a repeat is one glyph
        {
            GlyphFieldsAhead ahead(indices, counting.Function(), helpers);
            EXPECT_LE(ahead.helpersStarted(), helpers);
            // Taken from the far end, so that the taker meets fields not begun, being drawn and drawn.
            for (int index = 120; index >= 1; --index) {
                const std::optional<GlyphField> field = ahead.Take(index);
                ASSERT_TRUE(field) << index << " with " << helpers << " helpers";
                EXPECT_EQ(field->w, index % 7 + 1);
                EXPECT_EQ(field->pixels, std::vector<uint8_t>(std::size_t(field->w), uint8_t(index)));
            }
            EXPECT_FALSE(ahead.Take(55)) << "a field is handed out once";
            EXPECT_FALSE(ahead.Take(500)) << "a glyph that was not asked for is drawn by the caller";
        }
        for (int index = 1; index <= 120; ++index) EXPECT_EQ(counting.draws[index], 1) << index;
    }
}

TEST(GlyphFieldsAhead, HelpersStopWhenTheOwnerGoes) {
    CountingDraw counting;
    counting.pause = std::chrono::milliseconds(1);
    { GlyphFieldsAhead ahead(Range(2000), counting.Function(), 4); }
    // Gone with the owner: nothing is drawn after it, and it did not wait for all 2000.
    std::size_t drawn = 0;
    {
        std::lock_guard<std::mutex> lock(counting.mutex);
        drawn = counting.draws.size();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::lock_guard<std::mutex> lock(counting.mutex);
    EXPECT_EQ(counting.draws.size(), drawn);
    EXPECT_LT(drawn, 2000u);
}

TEST(GlyphFieldsAhead, AFontUploadsTheSameFieldsDrawnAheadOrInPlace) {
    const auto inPlace = Font::Load(Font::SystemPath(FontFace::Bold), "font:InPlace");
    const auto ahead = Font::Load(Font::SystemPath(FontFace::Bold), "font:Ahead");
    ASSERT_TRUE(inPlace && ahead) << "the Comfortaa font (fonts-comfortaa) must be installed";
    ahead->DrawAhead(DecodeUtf8("Loading... Wg"));
    ahead->DrawAhead(DecodeUtf8("xyz"));  // once a font: no second set of helpers
    using Uploads = std::vector<std::pair<std::vector<int>, std::vector<uint8_t>>>;
    const auto uploads = [](Font& font, std::size_t first) {
        Uploads out;
        font.DrawPlaced(first, [&](const AtlasRect& r, const uint8_t* pixels) {
            out.push_back(
                {{r.x, r.y, r.w, r.h}, std::vector<uint8_t>(pixels, pixels + std::size_t(r.w * r.h))});
        });
        return out;
    };
    // Some glyphs drawn ahead, some not ("M", "3", "D"), and a space that draws nothing.
    for (uint32_t cp : DecodeUtf8("Loading Mosaic 3D")) {
        inPlace->GetGlyph(cp);
        ahead->GetGlyph(cp);
    }
    const Uploads expected = uploads(*inPlace, 0);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(uploads(*ahead, 0), expected);
    // A second texture of the same font (the fields ahead are spent) gets them all again.
    EXPECT_EQ(uploads(*ahead, 0), expected);
    // Glyphs placed later, partly drawn ahead ("W", "g"), come on their own.
    const std::size_t placed = inPlace->glyphsPlaced();
    ASSERT_EQ(ahead->glyphsPlaced(), placed);
    for (uint32_t cp : DecodeUtf8("Wiggly")) {
        inPlace->GetGlyph(cp);
        ahead->GetGlyph(cp);
    }
    const Uploads later = uploads(*inPlace, placed);
    EXPECT_FALSE(later.empty());
    EXPECT_EQ(uploads(*ahead, placed), later);
}
