// The gallery through the whole front end: taps reach its buttons by name, the settings popup opens and
// closes, play counts with a sound and a haptic; and, in a window (under Xvfb), it renders, skips unchanged
// frames, and its screenshot is a full picture with the game's background colour in the corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <stb/stb_image.h>

#include "app/frontend/FrontEnd.h"
#include "app/frontend/FrontEndCommands.h"
#include "app/gallery/GalleryScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/HapticsPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

// The GL and display drivers keep allocations for the life of the process; they are not this program's leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

std::filesystem::path TempDir() {
    const char* dir = std::getenv("MOSAIC_TEST_TMP");
    std::filesystem::path p = dir ? dir : "/tmp";
    std::filesystem::create_directories(p);
    return p;
}

struct GalleryWorld {
    engine::Platform platform;
    engine::Resources resources{engine::Resources::DefaultRoot("/proc/self/exe")};
    engine::World world;
    std::unique_ptr<app::FrontEnd> frontEnd;

    explicit GalleryWorld(engine::Window* window) : world(Services()) {
        platform.SetScreenSize({540, 960});
        platform.SetHeadless(window == nullptr);
        if (window) world.AddSystem(engine::FrameStage::Platform, window);
        frontEnd = std::make_unique<app::FrontEnd>(world, window);
        app::RegisterGalleryScene(world.scenes());
        world.scenes().LoadScene(app::kGallerySceneIndex);
        Step(2);
    }
    ~GalleryWorld() { frontEnd.reset(); }

    engine::WorldServices Services() {
        engine::WorldServices s;
        s.platform = &platform;
        s.resources = &resources;
        return s;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    void Tap(const std::string& name) {
        engine::Node* node = app::FindVisibleNode(world, name);
        ASSERT_NE(node, nullptr) << name;
        const glm::vec2 p = node->GetComponent<engine::RectTransform>()->canvasRect().center();
        engine::Input& input = frontEnd->input();
        input.Queue({engine::PointerAction::Press, 0, p, 0});
        Step(1);
        input.Queue({engine::PointerAction::Release, 0, p, 0});
        Step(1);
    }
};

TEST(Gallery, ButtonsReachedByNameDoWhatTheySay) {
    GalleryWorld g(nullptr);
    EXPECT_EQ(app::FindVisibleNode(g.world, "PopupGallerySettings"), nullptr);
    g.Tap("ButtonSettings");
    EXPECT_NE(app::FindVisibleNode(g.world, "PopupGallerySettings"), nullptr);
    // The popup covers the screen: a tap on the play button now lands on the popup instead.
    g.Tap("ButtonClose");
    g.Step(20);
    EXPECT_EQ(app::FindVisibleNode(g.world, "PopupGallerySettings"), nullptr);
    g.Tap("ButtonPlay");
    g.Tap("ScreenGallery/Sheet/ButtonPlay");   // a path suffix finds it too
    engine::Node* count = app::FindVisibleNode(g.world, "PlayCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Label>()->text, "Played 2 times");
    ASSERT_NE(engine::HapticsPlayer::Of(g.world), nullptr);
    EXPECT_EQ(engine::HapticsPlayer::Of(g.world)->played().size(), 2u);
    EXPECT_FALSE(g.frontEnd->audio().hasDevice());   // headless: no device, but the plays are tracked
    EXPECT_FALSE(g.frontEnd->audio().playing().empty());
    EXPECT_FALSE(g.frontEnd->renderer().hasContext());   // and no GL was touched
}

TEST(Gallery, WindowRendersSkipsStillFramesAndTakesAScreenshot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the e2e test runs this under Xvfb)";
    auto window = engine::Window::Open("Mosaic 3D gallery test", {540, 960});
    ASSERT_NE(window, nullptr);
    {
        GalleryWorld g(window.get());
        g.Step(10);
        const auto& stats = g.frontEnd->renderer().stats();
        EXPECT_GT(stats.framesDrawn, 0u);
        EXPECT_GT(stats.instances, 400u);
        const uint64_t drawn = stats.framesDrawn;
        g.Step(20);   // nothing moves: the picture is not drawn again
        EXPECT_EQ(stats.framesDrawn, drawn);
        EXPECT_GE(stats.framesSkipped, 19u);
        g.Tap("ButtonSettings");
        g.Step(2);
        EXPECT_GT(stats.framesDrawn, drawn);

        const auto file = TempDir() / "gallery-window.png";
        std::string error;
        ASSERT_TRUE(g.frontEnd->renderer().Screenshot(g.world, file, error)) << error;
        int w = 0, h = 0, channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> px(stbi_load(file.string().c_str(), &w, &h, &channels, 4),
                                                          stbi_image_free);
        ASSERT_NE(px, nullptr);
        ASSERT_EQ(w, 1080);
        ASSERT_EQ(h, 1920);
        const auto at = [&](int x, int y) {
            const unsigned char* p = px.get() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
            return glm::ivec3(p[0], p[1], p[2]);
        };
        // With the popup closed again, the edges show the camera's background colour.
        g.Tap("ButtonClose");
        g.Step(20);
        ASSERT_TRUE(g.frontEnd->renderer().Screenshot(g.world, file, error)) << error;
        px.reset(stbi_load(file.string().c_str(), &w, &h, &channels, 4));
        ASSERT_NE(px, nullptr);
        // (Within a few levels: the sheet's soft shadow fades out towards the edges.)
        const auto background = [&](int x, int y) {
            const glm::ivec3 d = glm::abs(at(x, y) - glm::ivec3(251, 207, 207));
            return std::max({d.x, d.y, d.z}) <= 3;
        };
        EXPECT_TRUE(background(3, 1000));   // left edge, between the models and the sheet
        EXPECT_TRUE(background(1076, 1000));
        EXPECT_TRUE(background(3, 3));
        // Not blank: many different colours across the picture.
        int distinct = 0;
        glm::ivec3 last(-1);
        for (int y = 0; y < h; y += 37)
            for (int x = 0; x < w; x += 29)
                if (at(x, y) != last) {
                    ++distinct;
                    last = at(x, y);
                }
        EXPECT_GT(distinct, 200);
    }
}

}  // namespace
