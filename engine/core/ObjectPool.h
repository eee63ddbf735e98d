// Spawn from a template under a parent; despawn deactivates the instance and keeps it for the next spawn of
// the same template. A reused instance keeps what it was (looks, children, pose): callers set it up again.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

// Marks an instance with the template it came from.
class PooledObject : public Component {
public:
    explicit PooledObject(std::string templateKey) : key(std::move(templateKey)) {}
    std::string key;
    bool despawned = false;
};

class ObjectPool {
public:
    // `parent` must be in a scene. The instance is active when it is returned.
    Node* Spawn(const Prefab& prefab, Node* parent);
    // Deactivates a pooled instance where it stands. A node the pool never made is destroyed instead.
    void Despawn(Node* instance);
    std::size_t freeCount(const std::string& key) const;

private:
    std::unordered_map<std::string, std::vector<Ref<Node>>> free_;
};

}  // namespace engine
