// Building a scene and waking it are separate steps, so that a held activation shows a finished load at
// 90 % and no component of the new scene runs before it is allowed to.
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Loads and unloads scenes by registered build index, either at once or through a queue. LoadScene
// builds and activates in one call; the async calls add to pending_, which Step works through from
// the front, ending each operation in Complete. Build runs the registered builder, and Activate
// hands the result to the world, in Single mode after tearing down the loaded scenes. The
// persistent scene is kept outside loaded_, so such loads leave it alone. First-load hooks are
// shared by all managers, but each manager runs them once.
std::vector<std::function<void(World&)>>& FirstLoadHooks() {
    static std::vector<std::function<void(World&)>> hooks;
    return hooks;
}

}  // namespace

// The persistent scene is marked activated without a call to ActivateScene, so nodes moved into it
// are in a live scene from the start.
SceneManager::SceneManager(World& world)
    : world_(world), persistent_(std::make_unique<Scene>(world, kPersistentIndex, "DontDestroyOnLoad")) {
    persistent_->activated_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    // Keeps one entry per build index: registering an index again replaces its name and builder.
    std::erase_if(entries_, [&](const Entry& e) { return e.buildIndex == buildIndex; });
    entries_.push_back(Entry{buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int buildIndex) const { return Find(buildIndex) != nullptr; }

std::string SceneManager::NameOf(int buildIndex) const {
    const Entry* entry = Find(buildIndex);
    return entry ? entry->name : std::string();
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
    for (const auto& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

void SceneManager::AddBeforeFirstSceneLoad(std::function<void(World&)> hook) {
    FirstLoadHooks().push_back(std::move(hook));
}

void SceneManager::ClearBeforeFirstSceneLoadHooks() { FirstLoadHooks().clear(); }

void SceneManager::RunFirstLoadHooks() {
    if (hooksRan_) return;
    // Set before the loop, so a hook that itself loads a scene does not start the hooks again.
    hooksRan_ = true;
    for (const auto& hook : FirstLoadHooks()) hook(world_);
}

void SceneManager::Complete(AsyncOperation& op, bool failed) {
    op.failed_ = failed;
    op.done_ = true;
    op.progress_ = 1.0f;
    if (op.completed) {
        // Moved out first, so the callback may assign op.completed without destroying the function
        // that is running.
        auto call = std::move(op.completed);
        call();
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // Checked before queueing because Step dereferences the result of Find; Register replaces
    // entries but never drops an index.
    if (!Find(buildIndex)) {
        Log::Error("no scene has build index " + std::to_string(buildIndex));
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    pending_.push_back(Pending{false, buildIndex, mode, op, nullptr});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // The index is not checked here, since a load queued earlier may still bring the scene in.
    // Step ignores the mode for unloads.
    pending_.push_back(Pending{true, buildIndex, LoadSceneMode::Additive, op, nullptr});
    return op;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const Entry* entry = Find(buildIndex);
    if (!entry) {
        Log::Error("no scene has build index " + std::to_string(buildIndex));
        return;
    }
    RunFirstLoadHooks();
    Activate(Build(*entry), mode);
}

std::unique_ptr<Scene> SceneManager::Build(const Entry& entry) {
    auto scene = std::make_unique<Scene>(world_, entry.buildIndex, entry.name);
    if (entry.builder) entry.builder(*scene);
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // loaded_ is emptied before the teardown, so lookups made during it find none of the old
        // scenes. They are freed at the end of this block, before the new scene is added.
        auto old = std::move(loaded_);
        loaded_.clear();
        for (auto& s : old) world_.TearDownScene(*s);
    }
    Scene& raw = *scene;
    loaded_.push_back(std::move(scene));
    world_.ActivateScene(raw);
}

void SceneManager::Unload(int buildIndex) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const auto& s) { return s->buildIndex() == buildIndex; });
    if (it == loaded_.end()) {
        Log::Error("scene " + std::to_string(buildIndex) + " cannot be unloaded: it is not loaded");
        return;
    }
    std::unique_ptr<Scene> scene = std::move(*it);
    loaded_.erase(it);
    world_.TearDownScene(*scene);
}

void SceneManager::Step() {
    while (!pending_.empty()) {
        Pending& p = pending_.front();
        if (p.unload) {
            // Looked up first, because Unload returns no result and removes the scene.
            const bool wasLoaded = GetSceneByBuildIndex(p.buildIndex) != nullptr;
            Unload(p.buildIndex);
            auto op = p.op;
            pending_.erase(pending_.begin());
            Complete(*op, !wasLoaded);
            continue;
        }
        // A held load comes back here on later Steps, and p.built keeps it from being built twice.
        // With an additive load of 2 held and an unload of 1 behind it, Step builds 2, sets 0.9
        // and returns; once allowed, the next Step activates 2, then unloads 1.
        if (!p.built) {
            RunFirstLoadHooks();
            p.built = Build(*Find(p.buildIndex));
            p.op->progress_ = 0.9f;
        }
        if (!p.op->allowSceneActivation) return;  // later operations wait behind a held one
        auto scene = std::move(p.built);
        // Copied out because p refers to the queue entry erased below.
        auto op = p.op;
        const LoadSceneMode mode = p.mode;
        pending_.erase(pending_.begin());
        Activate(std::move(scene), mode);
        Complete(*op, false);
    }
}

std::vector<int> SceneManager::loadedBuildIndexes() const {
    std::vector<int> out;
    for (const auto& s : loaded_) out.push_back(s->buildIndex());
    return out;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    if (buildIndex == kPersistentIndex) return persistent_.get();
    for (const auto& s : loaded_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    if (!node || !node->scene()) return;
    Node* root = node;
    while (root->parent()) root = root->parent();
    if (root->scene() == persistent_.get()) return;
    // Only ownership moves, so the raw root pointer stays valid for RefreshActivity below.
    std::unique_ptr<Node> owned = root->TakeFromOwner();
    // Moving between two active scenes keeps the node awake: no OnDisable/OnEnable pair is sent.
    owned->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(owned));
    world_.RefreshActivity(root);  // a node taken from a scene still being built wakes now
}

void SceneManager::TearDownAll() {
    // Queued operations are dropped without Complete, so their callbacks do not run.
    pending_.clear();
    auto old = std::move(loaded_);
    loaded_.clear();
    for (auto& s : old) world_.TearDownScene(*s);
    // Torn down last, so the persistent nodes still exist while the loaded scenes go.
    world_.TearDownScene(*persistent_);
}

}  // namespace engine
