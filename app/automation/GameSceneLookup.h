// The commands' way into the game scene: the first component of a type under its roots, active or not, so that
// a command finds a screen or controller whether or not it is showing.
#pragma once
#include <cstddef>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/scenes/GameScenes.h"

namespace app {

template <class T>
T* FindInGameScene(engine::World& world) {
    engine::Scene* scene = world.scenes().GetSceneByBuildIndex(game::kGameSceneIndex);
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        if (auto* c = scene->root(i)->GetComponentInChildren<T>(true)) return c;
    return nullptr;
}

}  // namespace app
