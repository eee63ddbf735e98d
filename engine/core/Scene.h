// A loaded scene: its build index, its name and its root nodes. The world activates and tears it down.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class World;

class Scene {
public:
    Scene(World& world, int buildIndex, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    World& world() const { return world_; }
    bool activated() const { return activated_; }

    Node* CreateRoot(std::string name);
    Node* AddRoot(std::unique_ptr<Node> node);
    std::size_t rootCount() const { return roots_.size(); }
    Node* root(std::size_t index) const { return roots_[index].get(); }
    Node* FindRoot(const std::string& name) const;

private:
    friend class Node;
    friend class World;
    friend class SceneManager;

    World& world_;
    int buildIndex_;
    std::string name_;
    bool activated_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
