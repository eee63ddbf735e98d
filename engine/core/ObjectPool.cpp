// Free instances are held weakly: one destroyed with its parent's scene simply drops out of the pool.
#include "engine/core/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

// Hands out node instances and takes them back for reuse, with one free list per prefab name. A
// fresh instance gets a PooledObject carrying that name; Despawn reads it to pick the list, and
// Spawn pops from the back, so the instance returned last is reused first.
Node* ObjectPool::Spawn(const Prefab& prefab, Node* parent) {
    if (!parent || !parent->world()) {
        Log::Error("object pool: '" + prefab.name() + "' needs a parent in a scene");
        return nullptr;
    }
    auto& list = free_[prefab.name()];
    while (!list.empty()) {
        Node* node = list.back().get();
        list.pop_back();
        if (!node || node->pendingDestroy()) continue;
        // Cleared before reuse; otherwise the next Despawn would take the instance for one already
        // returned and leave it active.
        node->GetComponent<PooledObject>()->despawned = false;
        node->SetParent(parent, false);
        node->SetActive(true);
        return node;
    }
    std::unique_ptr<Node> fresh = prefab.Instantiate();
    fresh->AddComponent<PooledObject>(prefab.name());
    return parent->AddChild(std::move(fresh));
}

void ObjectPool::Despawn(Node* instance) {
    if (!instance) return;
    auto* pooled = instance->GetComponent<PooledObject>();
    if (!pooled) {
        Log::Error("object pool: '" + instance->name() + "' was not spawned by the pool; destroying it");
        if (World* w = instance->world()) w->Destroy(instance);
        return;
    }
    // A second Despawn must not list the node twice, or two spawns would share one instance.
    if (pooled->despawned) return;
    pooled->despawned = true;
    instance->SetActive(false);
    free_[pooled->key].emplace_back(instance);
}

std::size_t ObjectPool::freeCount(const std::string& key) const {
    auto it = free_.find(key);
    if (it == free_.end()) return 0;
    std::size_t n = 0;
    for (const auto& ref : it->second) n += ref ? 1 : 0;
    return n;
}

}  // namespace engine
