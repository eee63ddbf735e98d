// The commands' way into the game scene: the first component of a type under its roots, active or not, so that
// a command finds a screen or controller whether or not it is showing.
#pragma once
#include <cstddef>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/scenes/GameScenes.h"

namespace app {

template <class T>
T* FindInGameScene(engine::World& world) {
    engine::Scene* scene = world.scenes().GetSceneByBuildIndex(game::kGameSceneIndex);
    if (!scene) return nullptr;
    // Every state dump (and so every expect) looks up a dozen of these, and walking the whole scene, a
    // model's thousand marbles among it, for each one cost most of a long scripted run. The one found is the
    // answer for as long as it lives in this scene; a new scene, or its end, makes the next call look again.
    thread_local struct {
        const engine::Scene* scene = nullptr;
        engine::Ref<T> found;
    } last;
    if (last.scene == scene)
        if (T* c = last.found.get()) return c;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        if (auto* c = scene->root(i)->GetComponentInChildren<T>(true)) {
            last.scene = scene;
            last.found = engine::Ref<T>(c);
            return c;
        }
    return nullptr;
}

}  // namespace app
