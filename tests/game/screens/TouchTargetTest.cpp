// Every control of the game scene can be hit by a finger: 48 dp, 126 canvas units each way as laid out (a panel
// shrunk while hidden counts at its shown size), counting the invisible hit area a small control carries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/ScreenKit.h"

namespace {

using gameplay_test::GameplayWorld;

std::string PathOf(const engine::Node* n) {
    std::string path = n->name();
    for (const engine::Node* p = n->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

glm::vec2 HitSize(const engine::Node* node) {
    glm::vec2 size(0.0f);
    if (auto* rt = engine::RectTransform::Of(node)) size = rt->size();
    if (const engine::Node* hit = node->Find("HitArea"))
        if (auto* rt = engine::RectTransform::Of(hit)) size = glm::max(size, rt->size());
    return size;
}

TEST(TouchTargetTest, EveryButtonOfTheGameSceneIsAFingerWide) {
    GameplayWorld w;
    engine::Scene* scene = w.world().scenes().GetSceneByBuildIndex(game::kGameSceneIndex);
    ASSERT_NE(scene, nullptr);
    std::vector<engine::Button*> buttons;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        scene->root(i)->GetComponentsInChildren(buttons, true);
    ASSERT_GT(buttons.size(), 40u);
    for (engine::Button* b : buttons) {
        const glm::vec2 size = HitSize(b->node());
        EXPECT_GE(size.x, game::kit::kMinTouch - 0.5f) << PathOf(b->node());
        EXPECT_GE(size.y, game::kit::kMinTouch - 0.5f) << PathOf(b->node());
    }
}

}  // namespace
