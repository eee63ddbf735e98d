// Glyphs drawn ahead: a font starts with them only when they were drawn from its very file, and goes on
// drawing the others as if it had drawn the baked ones itself; anything else in their place is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/BakedGlyphs.h"
#include "engine/ui/Font.h"

using namespace engine;

namespace {

std::vector<uint32_t> Ascii() {
    std::vector<uint32_t> cps;
    for (uint32_t cp = 0x20; cp < 0x7F; ++cp) cps.push_back(cp);
    return cps;
}

std::unique_ptr<Font> LoadFace(FontFace face, const std::string& key) {
    std::unique_ptr<Font> font = Font::Load(Font::SystemPath(face), key);
    EXPECT_NE(font, nullptr) << "the Comfortaa font (fonts-comfortaa) must be installed";
    return font;
}

TEST(BakedGlyphs, AFontStartsWithThemAndDrawsTheRestAsItWouldHave) {
    std::unique_ptr<Font> drawn = LoadFace(FontFace::Regular, "test:drawn");
    ASSERT_TRUE(drawn);
    drawn->Prepare(Ascii());
    static const std::vector<uint8_t> blob = drawn->ExportBaked();   // registered blobs must stay alive
    Font::RegisterBaked("test:baked", blob);
    std::unique_ptr<Font> baked = LoadFace(FontFace::Regular, "test:baked");
    ASSERT_TRUE(baked);
    EXPECT_TRUE(baked->startedBaked());
    EXPECT_EQ(baked->atlasVersion(), drawn->atlasVersion());
    EXPECT_TRUE(baked->atlas() == drawn->atlas());
    // Past the baked set: é, a missing glyph and a digit already there.
    for (uint32_t cp : {0xE9u, 0x65E5u, uint32_t('7')}) {
        const Glyph& a = drawn->GetGlyph(cp);
        const Glyph& b = baked->GetGlyph(cp);
        EXPECT_EQ(a.uvMin, b.uvMin) << cp;
        EXPECT_EQ(a.advance, b.advance) << cp;
        EXPECT_EQ(a.drawable, b.drawable) << cp;
    }
    EXPECT_TRUE(baked->atlas() == drawn->atlas());
}

TEST(BakedGlyphs, AnythingButTheSameFontsGlyphsIsRefused) {
    std::unique_ptr<Font> regular = LoadFace(FontFace::Regular, "test:source");
    ASSERT_TRUE(regular);
    regular->Prepare(Ascii());
    static const std::vector<uint8_t> good = regular->ExportBaked();
    struct Case {
        const char* what;
        FontFace loaded;
        std::vector<uint8_t> blob;
    };
    std::vector<Case> cases;
    cases.push_back({"drawn from another font", FontFace::Bold, good});
    cases.push_back({"cut short", FontFace::Regular, std::vector<uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"only a header's worth", FontFace::Regular, std::vector<uint8_t>(good.begin(), good.begin() + 40)});
    cases.push_back({"empty", FontFace::Regular, {}});
    std::vector<uint8_t> magic = good;
    magic[0] ^= 0xFF;
    cases.push_back({"another format", FontFace::Regular, magic});
    std::vector<uint8_t> digest = good;
    digest[8] ^= 0x01;   // the font file's digest
    cases.push_back({"another file's digest", FontFace::Regular, digest});
    std::vector<uint8_t> rows = good;
    rows[48] = 0xFF, rows[49] = 0xFF;   // more atlas rows than the atlas has
    cases.push_back({"rows beyond the atlas", FontFace::Regular, rows});
    static std::vector<std::vector<uint8_t>> kept;   // registered blobs must stay alive
    kept.reserve(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "test:refused" + std::to_string(i);
        kept.push_back(cases[i].blob);
        Font::RegisterBaked(key, kept.back());
        std::unique_ptr<Font> font = LoadFace(cases[i].loaded, key);
        ASSERT_TRUE(font) << cases[i].what;
        EXPECT_FALSE(font->startedBaked()) << cases[i].what;
        EXPECT_EQ(font->atlasVersion(), 0u) << cases[i].what;
        EXPECT_TRUE(font->GetGlyph('A').drawable) << cases[i].what;   // drawn as needed instead
    }
}

// The glyphs compiled into the program are the installed fonts': a font upgrade without a rebuild would show
// here as fonts drawing everything again.
TEST(BakedGlyphs, TheProgramsBakedGlyphsFitTheInstalledFonts) {
    RegisterBakedGlyphs();
    for (auto [face, key] : {std::pair{FontFace::Regular, "font:Regular"}, std::pair{FontFace::Bold, "font:Bold"}}) {
        std::unique_ptr<Font> font = LoadFace(face, key);
        ASSERT_TRUE(font);
        EXPECT_TRUE(font->startedBaked()) << key;
        const uint64_t before = font->atlasVersion();
        font->GetGlyph('Q');
        EXPECT_EQ(font->atlasVersion(), before) << key << ": printable ASCII is drawn ahead";
    }
}

}  // namespace
