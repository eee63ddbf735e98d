// Roots added to an activated scene wake at once; the world activates the rest when the scene loads.
#include "engine/core/Scene.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(World& world, int buildIndex, std::string name)
    : world_(world), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() = default;

Node* Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<Node>(std::move(name))); }

Node* Scene::AddRoot(std::unique_ptr<Node> node) {
    Node* raw = node.get();
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(this);
    raw->MarkWorldDirty();
    roots_.push_back(std::move(node));
    world_.RefreshActivity(raw);
    return raw;
}

Node* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

}  // namespace engine
