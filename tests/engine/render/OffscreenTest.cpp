// Offscreen rendering through EGL, as headless screenshots do it: a ball and a brick in front of the camera
// and a UI panel are drawn where they should be, over the camera's background colour; text, pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTree.h"

using namespace engine;

// The GL drivers keep allocations for the life of the process; they are not this program's leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    glm::ivec3 At(int x, int y) const {   // top-left origin
        const unsigned char* p = pixels.get() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
        return {p[0], p[1], p[2]};
    }
};

// The platform of a 540x960 window, for the worlds drawn here.
struct PortraitScreen {
    Platform platform;
    PortraitScreen() { platform.SetScreenSize({540, 960}); }
    WorldServices Services(Resources* resources = nullptr) {
        WorldServices services;
        services.platform = &platform;
        services.resources = resources;
        return services;
    }
};

Picture Load(const std::filesystem::path& file) {
    Picture pic;
    int channels = 0;
    pic.pixels.reset(stbi_load(file.string().c_str(), &pic.w, &pic.h, &channels, 4));
    return pic;
}

TEST(Offscreen, ScreenshotDrawsTheSceneAndTheUi) {
    PortraitScreen screen;
    World world(screen.Services());
    world.scenes().Register(0, "S", [](Scene& scene) {
        Node* cam = scene.CreateRoot("Main Camera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        auto red = std::make_shared<Material>("Red", glm::vec4(1, 0.2f, 0.3f, 1));
        auto blue = std::make_shared<Material>("Blue", glm::vec4(0.2f, 0.4f, 1, 1));
        Node* ball = scene.CreateRoot("Ball");
        ball->SetLocalPosition({-1.5f, 2, 0});
        ball->SetLocalScale(glm::vec3(2));
        auto* r = ball->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>("Sphere", MeshShape::Sphere);
        r->sharedMaterial = red;
        Node* brick = scene.CreateRoot("Brick");
        brick->SetLocalPosition({1.5f, 2, 0});
        brick->SetLocalScale(glm::vec3(1.5f));
        auto* b = brick->AddComponent<MeshRenderer>();
        b->mesh = std::make_shared<Mesh>("Brick", MeshShape::Brick);
        b->sharedMaterial = blue;
        Node* canvas = scene.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        auto* panel = canvas->CreateChild("Panel")->AddComponent<RectTransform>();
        panel->Place({0.5f, 0.0f}, {0, 100}, {800, 300}, {0.5f, 0.0f});
        panel->node()->AddComponent<Image>()->cornerRadius = 40;   // white
    });
    world.scenes().LoadScene(0);
    world.Step();
    Renderer renderer(nullptr);
    renderer.Attach(world);
    world.Step();
    EXPECT_FALSE(renderer.hasContext());   // headless: no context until a picture is asked for
    const auto file = std::filesystem::path(std::getenv("MOSAIC_TEST_TMP") ? std::getenv("MOSAIC_TEST_TMP") : "/tmp") /
                      "offscreen-test.png";
    std::string error;
    if (!renderer.Screenshot(world, file, error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    renderer.Detach(world);
    const Picture pic = Load(file);
    ASSERT_EQ(pic.w, 1080);
    ASSERT_EQ(pic.h, 1920);
    EXPECT_EQ(pic.At(2, 2), glm::ivec3(251, 207, 207));
    EXPECT_EQ(pic.At(1077, 1917), glm::ivec3(251, 207, 207));
    // The ball: left of centre and above it; reddish.
    const float unit = 1920.0f / (2.0f * 10.0f * std::tan(glm::radians(30.0f)));
    const glm::ivec3 ball = pic.At(int(540 - 1.5f * unit), int(960 - 2.0f * unit));
    EXPECT_GT(ball.r, ball.b + 40) << ball.r << "," << ball.g << "," << ball.b;
    const glm::ivec3 brick = pic.At(int(540 + 1.5f * unit), int(960 - 2.0f * unit));
    EXPECT_GT(brick.b, brick.r + 40) << brick.r << "," << brick.g << "," << brick.b;
    // The panel near the bottom is white, with its rounded corner showing the background.
    EXPECT_EQ(pic.At(540, 1920 - 250), glm::ivec3(255, 255, 255));
    EXPECT_EQ(pic.At(141, 1920 - 101), glm::ivec3(251, 207, 207));
}

// One white shape on black, screenshotted with the edges smoothed as asked (MOSAIC_ANTIALIAS; empty: the
// renderer's own choice). Empty when there is no offscreen GL here.
std::optional<Picture> ShootWhiteOnBlack(const char* antialiasing, MeshShape shape, glm::vec3 eulerDegrees) {
    if (*antialiasing)
        setenv("MOSAIC_ANTIALIAS", antialiasing, 1);
    else
        unsetenv("MOSAIC_ANTIALIAS");
    PortraitScreen screen;
    World world(screen.Services());
    world.scenes().Register(0, "S", [&](Scene& scene) {
        Node* cam = scene.CreateRoot("Main Camera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = glm::vec4(0, 0, 0, 1);
        Node* shown = scene.CreateRoot("Shape");
        shown->SetLocalScale(glm::vec3(4));
        shown->SetLocalEulerAngles(eulerDegrees);
        auto* r = shown->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>("Shape", shape);
        r->sharedMaterial = std::make_shared<Material>("White", glm::vec4(1));
    });
    world.scenes().LoadScene(0);
    Renderer renderer(nullptr);
    renderer.Attach(world);
    world.Step();
    const auto file = std::filesystem::path(std::getenv("MOSAIC_TEST_TMP") ? std::getenv("MOSAIC_TEST_TMP") : "/tmp") /
                      (std::string("offscreen-edges-") + antialiasing + ".png");
    std::string error;
    const bool shot = renderer.Screenshot(world, file, error);
    renderer.Detach(world);
    unsetenv("MOSAIC_ANTIALIAS");
    if (!shot) return std::nullopt;
    return Load(file);
}

// Along the ball's rim, how many pixels are a mix of ball and background; -1 without offscreen GL.
int MixedPixelsAlongTheRim(const char* antialiasing) {
    const auto pic = ShootWhiteOnBlack(antialiasing, MeshShape::Sphere, glm::vec3(0));
    if (!pic) return -1;
    // The lit upper-left quarter of the rim, where the ball is bright against the black: a hard edge has
    // only black and bright pixels there, a smoothed one has steps in between.
    const float unit = 1920.0f / (2.0f * 10.0f * std::tan(glm::radians(30.0f)));
    const float radius = unit * 10.0f * 2.0f / std::sqrt(10.0f * 10.0f - 2.0f * 2.0f);   // seen from 10 away
    int mixed = 0;
    for (int y = int(960 - radius - 3); y < 960; ++y)
        for (int x = int(540 - radius - 3); x < 540; ++x) {
            const float d = std::hypot(float(x) + 0.5f - 540.0f, float(y) + 0.5f - 960.0f);
            if (std::abs(d - radius) > 2.5f) continue;
            const int g = pic->At(x, y).g;
            if (g > 25 && g < 110) ++mixed;
        }
    return mixed;
}

// A white brick turned so that no edge runs along the pixel grid: how many pixels anywhere are a mix of
// brick and black (its faces, bevels and studs are all far brighter than these).
int MixedPixelsAroundABrick(const char* antialiasing) {
    const auto pic = ShootWhiteOnBlack(antialiasing, MeshShape::Brick, glm::vec3(20, 30, 15));
    if (!pic) return -1;
    int mixed = 0;
    for (int y = 0; y < pic->h; ++y)
        for (int x = 0; x < pic->w; ++x) {
            const int g = pic->At(x, y).g;
            if (g > 20 && g < 60) ++mixed;
        }
    return mixed;
}

// Screenshots show the balls' and the bricks' silhouettes smoothed, by each method and by the renderer's own
// choice; with smoothing switched off the edge is hard.
TEST(Offscreen, EdgesAreSmoothedInScreenshots) {
    const int hardBall = MixedPixelsAlongTheRim("off");
    if (hardBall < 0) GTEST_SKIP() << "no offscreen GL here";
    EXPECT_LT(hardBall, 40);
    const int hardBrick = MixedPixelsAroundABrick("off");
    for (const char* mode : {"", "msaa", "filter"}) {
        const int ball = MixedPixelsAlongTheRim(mode);
        EXPECT_GT(ball, 100) << "MOSAIC_ANTIALIAS=" << mode << " (hard edge: " << hardBall << ")";
        const int brick = MixedPixelsAroundABrick(mode);
        EXPECT_GT(brick, 3 * hardBrick + 100) << "MOSAIC_ANTIALIAS=" << mode << " (hard edges: " << hardBrick << ")";
    }
}

// The edges' method follows the renderer's name: software rasterizers get the filter.
TEST(Offscreen, SoftwareRasterizersAreKnownByName) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "SwiftShader"})
        EXPECT_TRUE(SceneTarget::IsSoftwareRasterizer(software)) << software;
    for (const char* gpu : std::initializer_list<const char*>{"Mali-G78", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", "", nullptr})
        EXPECT_FALSE(SceneTarget::IsSoftwareRasterizer(gpu)) << (gpu ? gpu : "null");
}

// A scrolled list of twenty pictures behind a mask two pictures tall: the pictures in view and those within
// half a view of it are textures; scrolled far, the others are released after the frames a texture is kept.
TEST(Offscreen, PicturesAreLoadedNearTheViewAndReleasedWhenFar) {
    const auto root = std::filesystem::path(std::getenv("MOSAIC_TEST_TMP") ? std::getenv("MOSAIC_TEST_TMP") : "/tmp") /
                      "offscreen-pictures";
    std::filesystem::create_directories(root / "Sprites");
    const unsigned char pixels[4 * 4 * 4] = {};
    for (int i = 0; i < 20; ++i)
        stbi_write_png((root / "Sprites" / ("P" + std::to_string(i) + ".png")).string().c_str(), 4, 4, 4, pixels, 16);
    PortraitScreen screen;
    Resources resources(root);
    World world(screen.Services(&resources));
    Node* content = nullptr;
    world.scenes().Register(0, "S", [&](Scene& scene) {
        Node* canvas = scene.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        Node* view = canvas->CreateChild("View");
        view->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
        view->AddComponent<RectMask>();
        content = view->CreateChild("Content");
        content->AddComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, 0}, {400, 4000}, {0.5f, 1.0f});
        for (int i = 0; i < 20; ++i) {
            Node* tile = content->CreateChild("P" + std::to_string(i));
            tile->AddComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -200.0f * float(i) - 10}, {380, 180},
                                                       {0.5f, 1.0f});
            tile->AddComponent<Image>()->sprite = "Sprites/P" + std::to_string(i);
        }
    });
    world.scenes().LoadScene(0);
    Renderer renderer(nullptr);
    renderer.Attach(world);
    world.Step();
    const auto file = root / "shot.png";
    std::string error;
    if (!renderer.Screenshot(world, file, error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    // Two in view, one more within half a view below (none above the first).
    EXPECT_EQ(renderer.spritesLoaded(), 3u);
    content->SetLocalPosition(content->localPosition() + glm::vec3(0, 3000, 0));
    for (uint64_t frame = 0; frame <= TextureCache::kKeepFrames; ++frame) ASSERT_TRUE(renderer.Screenshot(world, file, error));
    // P15 and P16 in view, P14 and P17 ahead.
    EXPECT_EQ(renderer.spritesLoaded(), 4u);
    renderer.Detach(world);
}

// A label whose text gains new glyphs between two screenshots (they reach the atlas texture one rectangle
// at a time), shot again by a second renderer with a texture of its own (every glyph drawn into it at once):
// the two pictures are the same, and the text is there.
TEST(Offscreen, TextLooksTheSameWhetherItsGlyphsArriveLaterOrAllAtOnce) {
    PortraitScreen screen;
    World world(screen.Services());
    Label* label = nullptr;
    world.scenes().Register(0, "S", [&](Scene& scene) {
        Node* canvas = scene.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        Node* text = canvas->CreateChild("Text");
        text->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1000, 400});
        label = text->AddComponent<Label>();
        label->fontSize = 120.0f;
        label->color = glm::vec4(0, 0, 0, 1);
        label->SetText("Mosaic");
    });
    world.scenes().LoadScene(0);
    const auto dir = std::filesystem::path(std::getenv("MOSAIC_TEST_TMP") ? std::getenv("MOSAIC_TEST_TMP") : "/tmp");
    std::string error;
    const Font* font = Font::Get(FontFace::Bold);
    ASSERT_NE(font, nullptr);
    {
        Renderer renderer(nullptr);
        renderer.Attach(world);
        world.Step();
        if (!renderer.Screenshot(world, dir / "offscreen-text-before.png", error))
            GTEST_SKIP() << "no offscreen GL here: " << error;
        const std::size_t placed = font->glyphsPlaced();
        label->SetText("Mosaic QJXKZ?!");
        world.Step();
        ASSERT_TRUE(renderer.Screenshot(world, dir / "offscreen-text-later.png", error)) << error;
        EXPECT_GT(font->glyphsPlaced(), placed);
        renderer.Detach(world);
    }
    Renderer fresh(nullptr);
    fresh.Attach(world);
    world.Step();
    ASSERT_TRUE(fresh.Screenshot(world, dir / "offscreen-text-at-once.png", error)) << error;
    fresh.Detach(world);
    const Picture later = Load(dir / "offscreen-text-later.png"), atOnce = Load(dir / "offscreen-text-at-once.png");
    ASSERT_EQ(later.w, atOnce.w);
    ASSERT_EQ(later.h, atOnce.h);
    int differing = 0, dark = 0;
    for (int y = 0; y < later.h; ++y)
        for (int x = 0; x < later.w; ++x) {
            differing += later.At(x, y) != atOnce.At(x, y);
            dark += later.At(x, y).g < 100;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(dark, 5000);   // the letters, black on the background
}

// A white card on a popup, hidden: it is out of the UI at once, while the screenshots of the next frames still
// show it fading and shrinking over the background, and then nothing of it.
TEST(Offscreen, AHiddenPopupFadesOutOverTheNextFramesAndIsThenGone) {
    PortraitScreen screen;
    World world(screen.Services());
    Node* popup = nullptr;
    world.scenes().Register(0, "S", [&](Scene& scene) {
        scene.CreateRoot("Main Camera")->AddComponent<Camera>()->backgroundColor = glm::vec4(0, 0, 0, 1);
        Node* canvas = scene.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        popup = canvas->CreateChild("Popup");
        popup->AddComponent<RectTransform>()->Stretch();
        popup->AddComponent<UiScreen>();
        popup->AddComponent<Image>()->color = glm::vec4(0, 0, 0, 0.3f);
        Node* card = popup->CreateChild("Card");
        card->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 600});
        card->AddComponent<Image>();   // white
    });
    world.scenes().LoadScene(0);
    Renderer renderer(nullptr);
    renderer.Attach(world);
    world.Step();
    world.Step();
    const auto file = std::filesystem::path(std::getenv("MOSAIC_TEST_TMP") ? std::getenv("MOSAIC_TEST_TMP") : "/tmp") /
                      "offscreen-ghost.png";
    std::string error;
    if (!renderer.Screenshot(world, file, error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    popup->SetActive(false);
    UiTree tree;
    tree.Collect(world);
    EXPECT_EQ(tree.RaycastTop({540, 960}), nullptr);
    EXPECT_FALSE(popup->GetComponent<UiScreen>()->isActiveAndEnabled());

    std::vector<int> centre, nearEdge;   // green of the card's centre and of a point 12 units inside its edge
    for (int frame = 0; frame < 14; ++frame) {
        world.Step();
        ASSERT_TRUE(renderer.Screenshot(world, file, error)) << error;
        const Picture pic = Load(file);
        centre.push_back(pic.At(540, 960).g);
        nearEdge.push_back(pic.At(540 + 288, 960).g);
    }
    renderer.Detach(world);
    EXPECT_GT(centre[0], 150);                 // one frame on: plainly still there
    EXPECT_LT(centre[5], centre[0]);           // fading
    EXPECT_GT(centre[5], 10);
    EXPECT_LT(nearEdge[5], 5);                 // and shrunk: its edge has moved inwards
    EXPECT_EQ(centre.back(), 0);               // gone after a fifth of a second
    EXPECT_TRUE(renderer.ghosts().empty());
}

// Pictures drawn far smaller than their files, as the lists and the ads draw the model pictures: each shows
// the average of its colours, from an even and an odd-sized file alike. A smaller level missing from a
// picture's chain draws it black; a filter that picks one texel of each block draws it red or blue.
TEST(Offscreen, PicturesDrawnSmallShowTheAverageOfTheirColours) {
    const auto root =
        std::filesystem::path(std::getenv("MOSAIC_TEST_TMP") ? std::getenv("MOSAIC_TEST_TMP") : "/tmp") /
        "offscreen-small-pictures";
    std::filesystem::create_directories(root / "Sprites");
    const glm::ivec2 sizes[] = {{64, 48}, {37, 23}};
    for (const glm::ivec2 size : sizes) {
        // Alternate columns of red and blue.
        std::vector<unsigned char> pixels(std::size_t(size.x) * std::size_t(size.y) * 4);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                unsigned char* p = &pixels[(std::size_t(y) * std::size_t(size.x) + std::size_t(x)) * 4];
                p[0] = x % 2 ? 0 : 255;
                p[1] = 0;
                p[2] = x % 2 ? 255 : 0;
                p[3] = 255;
            }
        const std::string name = "S" + std::to_string(size.x);
        stbi_write_png((root / "Sprites" / (name + ".png")).string().c_str(), size.x, size.y, 4,
                       pixels.data(), size.x * 4);
    }
    PortraitScreen screen;
    Resources resources(root);
    World world(screen.Services(&resources));
    world.scenes().Register(0, "S", [&](Scene& scene) {
        Node* canvas = scene.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 2; ++i) {
            auto* rt = canvas->CreateChild("P" + std::to_string(i))->AddComponent<RectTransform>();
            rt->Place({0.5f, 0.5f}, {i == 0 ? -200.0f : 200.0f, 0}, {6, 4});
            rt->node()->AddComponent<Image>()->sprite = "Sprites/S" + std::to_string(sizes[i].x);
        }
    });
    world.scenes().LoadScene(0);
    Renderer renderer(nullptr);
    renderer.Attach(world);
    world.Step();
    const auto file = root / "shot.png";
    std::string error;
    if (!renderer.Screenshot(world, file, error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    renderer.Detach(world);
    const Picture pic = Load(file);
    for (const int x : {540 - 200, 540 + 200}) {
        const glm::ivec3 c = pic.At(x, 960);
        EXPECT_NEAR(c.r, 128, 40) << "at x " << x << ": " << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(c.b, 128, 40) << "at x " << x << ": " << c.r << "," << c.g << "," << c.b;
        EXPECT_LT(c.g, 20) << "at x " << x;
    }
}

}  // namespace
