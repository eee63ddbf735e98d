// Scenes by build index. A load builds the scene in the background of the next frame, holds it at 90 % until
// activation is allowed, then (in single mode) tears down every loaded scene but the persistent one and wakes
// the new scene. Operations run one after another in the order they were asked for.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Node;
class World;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    std::function<void()> completed;    // called once, when done

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static constexpr int kPersistentIndex = -1;

    explicit SceneManager(World& world);
    ~SceneManager();

    // The build settings: which builder makes the scene of each index.
    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool IsRegistered(int buildIndex) const;
    std::string NameOf(int buildIndex) const;        // "" when no scene has the index

    // A hook that every world runs once, before its first scene loads. Registered before the run starts.
    static void AddBeforeFirstSceneLoad(std::function<void(World&)> hook);
    static void ClearBeforeFirstSceneLoadHooks();   // tests

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);   // at once

    std::vector<int> loadedBuildIndexes() const;     // in load order, the persistent scene left out
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene& persistentScene() { return *persistent_; }
    // Moves the node's root into the persistent scene, which no scene load tears down.
    void DontDestroyOnLoad(Node* node);

    void Step();        // the frame's turn: advance the pending operations
    void TearDownAll(); // the world's end

private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        bool unload;
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> built;
    };

    const Entry* Find(int buildIndex) const;
    std::unique_ptr<Scene> Build(const Entry& entry);
    void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void Unload(int buildIndex);
    void RunFirstLoadHooks();
    static void Complete(AsyncOperation& op, bool failed);

    World& world_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<Pending> pending_;
    bool hooksRan_ = false;
};

}  // namespace engine
