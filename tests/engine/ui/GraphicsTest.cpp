// What the graphics hand to the renderer: the area a fill amount covers (horizontal, vertical, radial), the
// clamping of fill amounts, text measurement and wrapping, and batching of the UI mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <limits>

#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;

namespace {

struct Bounds {
    glm::vec2 lo{1e30f}, hi{-1e30f};
};

Bounds MeshBounds(const UiMesh& mesh) {
    Bounds b;
    for (const UiVertex& v : mesh.vertices()) {
        b.lo = glm::min(b.lo, v.position);
        b.hi = glm::max(b.hi, v.position);
    }
    return b;
}

// Area of the mesh's triangles, on the canvas.
float MeshArea(const UiMesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

UiMesh Draw(Graphic& g) {
    UiMesh mesh;
    UiDrawContext ctx;
    ctx.toCanvas = g.rectTransform()->LocalToCanvas();
    g.Populate(mesh, ctx);
    return mesh;
}

TEST(Image, FillAmountIsClampedAndNaNIsEmpty) {
    Image image;
    const float cases[][2] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c[0]);
        EXPECT_EQ(image.fillAmount(), c[1]);
    }
}

TEST(Image, FilledImagesCoverTheirShareOfTheRect) {
    testing_support::UiTestWorld ui;
    Image* image = ui.Panel(ui.canvas, "Bar", {0, 0}, {400, 100});   // x 340..740, y 910..1010
    image->type = ImageType::Filled;
    image->softness = 0.0f;   // a soft edge widens the quad past the rect (see below)
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        glm::vec2 lo, hi;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {340, 910}, {440, 1010}},
        {FillMethod::Horizontal, 1, 0.25f, {640, 910}, {740, 1010}},
        {FillMethod::Vertical, 0, 0.5f, {340, 910}, {740, 960}},
        {FillMethod::Vertical, 1, 0.5f, {340, 960}, {740, 1010}},
        {FillMethod::Horizontal, 0, 1.0f, {340, 910}, {740, 1010}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        const Bounds b = MeshBounds(Draw(*image));
        EXPECT_NEAR(b.lo.x, c.lo.x, 1e-3f);
        EXPECT_NEAR(b.lo.y, c.lo.y, 1e-3f);
        EXPECT_NEAR(b.hi.x, c.hi.x, 1e-3f);
        EXPECT_NEAR(b.hi.y, c.hi.y, 1e-3f);
    }
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(Draw(*image).vertices().empty());

    // Radial on a square: each eighth of a turn sweeps an eighth of the area, and a full turn covers it.
    Image* dial = ui.Panel(ui.canvas, "Dial", {0, 0}, {200, 200});
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillOrigin = static_cast<int>(FillOrigin::RadialTop);
    dial->softness = 0.0f;
    for (float amount : {0.125f, 0.5f, 0.75f, 1.0f}) {
        dial->SetFillAmount(amount);
        EXPECT_NEAR(MeshArea(Draw(*dial)), 200.0f * 200.0f * amount, 1.0f) << amount;
    }
    // Clockwise from the top, a quarter lies in the top-right quadrant.
    dial->SetFillAmount(0.25f);
    const Bounds quarter = MeshBounds(Draw(*dial));
    EXPECT_NEAR(quarter.lo.x, 540.0f, 1e-3f);
    EXPECT_NEAR(quarter.lo.y, 960.0f, 1e-3f);

    // A soft shape's quad reaches past its rect as far as the fade, so the fade is not cut off in a line.
    image->SetFillAmount(1.0f);
    image->softness = 60.0f;
    const Bounds soft = MeshBounds(Draw(*image));
    EXPECT_NEAR(soft.lo.x, 340.0f - 31.0f, 1e-3f);
    EXPECT_NEAR(soft.hi.y, 1010.0f + 31.0f, 1e-3f);
}

TEST(Text, MeasuresGrowsAndWraps) {
    Font* font = Font::Get(FontFace::Regular);
    ASSERT_NE(font, nullptr) << "the Comfortaa font (fonts-comfortaa) must be installed";
    const glm::vec2 one = TextLayout::Measure(*font, "Mosaic", 48.0f);
    const glm::vec2 two = TextLayout::Measure(*font, "Mosaic Mosaic", 48.0f);
    EXPECT_GT(one.x, 48.0f);
    EXPECT_GT(two.x, one.x * 2.0f);
    EXPECT_NEAR(two.y, one.y, 1e-3f);
    // Twice the size, twice the extent.
    const glm::vec2 big = TextLayout::Measure(*font, "Mosaic", 96.0f);
    EXPECT_NEAR(big.x, one.x * 2.0f, 0.5f);
    // Wrapping at a width a little wider than one word gives two lines, none wider than the box.
    const float width = one.x * 1.2f;
    const TextLayout wrapped = TextLayout::Build(*font, "Mosaic Mosaic", 48.0f, Rect{{0, 0}, {width, 500}},
                                                 TextAlign::UpperLeft, true);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, width + 1e-3f);
    EXPECT_EQ(TextLayout::Build(*font, "a\nb\nc", 48.0f, Rect{{0, 0}, {500, 500}}, TextAlign::UpperLeft, true).lineCount, 3);
    // A word wider than the box is broken rather than spilling out.
    const TextLayout broken = TextLayout::Build(*font, "Mosaicmosaicmosaic", 48.0f, Rect{{0, 0}, {one.x, 500}},
                                                TextAlign::UpperLeft, true);
    EXPECT_GT(broken.lineCount, 1);
    EXPECT_LE(broken.size.x, one.x + 1e-3f);
}

TEST(Text, AFileThatIsNoFontLoadsNothing) {
    const char* tmp = std::getenv("MOSAIC_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "font-load-cases";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Folder.ttf");
    std::ofstream(dir / "Empty.ttf").flush();
    std::ofstream(dir / "Text.ttf") << "this is not a font, only some words in a file";
    {
        // A real font's first bytes: its table directory points past the end.
        std::ifstream whole(Font::SystemPath(FontFace::Bold), std::ios::binary);
        std::string head(400, '\0');
        whole.read(head.data(), std::streamsize(head.size()));
        std::ofstream(dir / "Truncated.ttf", std::ios::binary) << head;
    }
    for (const char* name : {"Missing.ttf", "Folder.ttf", "Empty.ttf", "Text.ttf", "Truncated.ttf"})
        EXPECT_EQ(Font::Load(dir / name, "font:Case"), nullptr) << name;
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Icons})
        EXPECT_NE(Font::Load(Font::SystemPath(face), "font:Case"), nullptr) << Font::SystemPath(face);
    std::filesystem::remove_all(dir);
}

// A content folder's face that is no font gives way to the system's (a fresh process: the faces are shared).
TEST(Text, AContentFaceThatIsNoFontFallsBackToTheSystemsFace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const char* tmp = std::getenv("MOSAIC_TEST_TMP");
            const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "font-content-case";
            std::filesystem::create_directories(dir / "Fonts");
            std::ofstream(dir / "Fonts" / "Bold.ttf") << "not a font";
            setenv("MOSAIC_CONTENT_DIR", dir.c_str(), 1);
            Font* font = Font::Get(FontFace::Bold);
            std::exit(font && font->GetGlyph('A').drawable ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Text, AlignmentPlacesTheTextInItsBox) {
    Font* font = Font::Get(FontFace::Bold);
    ASSERT_NE(font, nullptr);
    const Rect box{{100, 100}, {800, 300}};
    const auto firstPen = [&](TextAlign a) {
        return TextLayout::Build(*font, "Hi", 48.0f, box, a, false).glyphs.front().pen;
    };
    const float width = TextLayout::Measure(*font, "Hi", 48.0f).x;
    EXPECT_NEAR(firstPen(TextAlign::UpperLeft).x, 100.0f, 1e-3f);
    EXPECT_NEAR(firstPen(TextAlign::MiddleCenter).x, 500.0f - width * 0.5f, 1e-3f);
    EXPECT_NEAR(firstPen(TextAlign::LowerRight).x, 900.0f - width, 1e-3f);
    EXPECT_GT(firstPen(TextAlign::UpperLeft).y, firstPen(TextAlign::MiddleLeft).y);
    EXPECT_GT(firstPen(TextAlign::MiddleLeft).y, firstPen(TextAlign::LowerLeft).y);
    // Bad UTF-8 is drawn as replacement characters, not a crash.
    const auto decoded = DecodeUtf8("a\xff" "b\xe2\x82");
    ASSERT_GE(decoded.size(), 4u);
    EXPECT_EQ(decoded[0], uint32_t('a'));
    EXPECT_EQ(decoded[1], 0xFFFDu);
    EXPECT_EQ(decoded[2], uint32_t('b'));
    EXPECT_EQ(decoded.back(), 0xFFFDu);
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(0xF0493)).front(), 0xF0493u);
}

TEST(Label, OutlineAndShadowAddPassesAndBestFitShrinks) {
    testing_support::UiTestWorld ui;
    RectTransform* rt = ui.Rect(ui.canvas, "Title", {0, 0}, {300, 80});
    auto* label = rt->node()->AddComponent<Label>();
    label->text = "Colour";
    label->fontSize = 60;
    const std::size_t plain = Draw(*label).vertices().size();
    EXPECT_EQ(plain, 6u * 4u);
    label->outlineWidth = 4;
    label->outlineColor = {0, 0, 0, 1};
    label->shadowColor = {0, 0, 0, 0.5f};
    EXPECT_EQ(Draw(*label).vertices().size(), plain * 3);
    label->text = "A much longer title that cannot fit";
    label->wrap = false;
    label->bestFit = true;
    EXPECT_LT(label->fittedFontSize(), 60.0f);
    EXPECT_GE(label->fittedFontSize(), label->minFontSize);
}

TEST(UiTree, DrawOrderFollowsSortOrderAndHierarchyAndBatchesShareTextures) {
    testing_support::UiTestWorld ui;
    Image* back = ui.Panel(ui.canvas, "Back", {0, 0}, {100, 100});
    Image* front = ui.Panel(ui.canvas, "Front", {0, 0}, {100, 100});
    // A second root canvas below the first by sort order.
    Node* under = ui.world.scenes().GetSceneByBuildIndex(0)->CreateRoot("Under");
    under->AddComponent<Canvas>()->sortOrder = -1;
    Image* lowest = ui.Panel(under, "Lowest", {0, 0}, {100, 100});
    UiTree tree;
    tree.Collect(ui.world);
    ASSERT_EQ(tree.items().size(), 3u);
    EXPECT_EQ(tree.items()[0].graphic, lowest);
    EXPECT_EQ(tree.items()[1].graphic, back);
    EXPECT_EQ(tree.items()[2].graphic, front);

    UiMesh mesh;
    for (const UiItem& item : tree.items()) item.graphic->Populate(mesh, {item.toCanvas, item.alpha});
    EXPECT_EQ(mesh.batches().size(), 1u);
    const uint64_t before = mesh.Digest();
    front->color = {1, 0, 0, 1};
    mesh.Clear();
    for (const UiItem& item : tree.items()) item.graphic->Populate(mesh, {item.toCanvas, item.alpha});
    EXPECT_NE(mesh.Digest(), before);
}

}  // namespace
