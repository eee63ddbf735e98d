// A node of the scene tree: name, active flag, parent and ordered children, a local transform with a cached
// world transform, tag, layer and components. Nodes are destroyed through the world, at the end of the frame.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class World;

class Node {
public:
    explicit Node(std::string name = "Node");
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const Lifetime& lifetime() const { return lifetime_; }
    Ref<Node> ref() { return Ref<Node>(this); }

    // --- hierarchy ---
    Node* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    World* world() const;                                    // null while the node is in no scene
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const { return children_[index].get(); }
    Node* AddChild(std::unique_ptr<Node> child);             // takes ownership; wakes it when live
    Node* CreateChild(std::string name);
    // Moves this node under `newParent` (null: to the root of its scene). Keeps the world pose by default.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);                         // clamped into the sibling range
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Node* Find(std::string_view path) const;                 // "child/grandchild", direct names per step
    Node* FindInDescendants(std::string_view name) const;    // depth-first, this node excluded
    std::string path() const;                                // "root/child/…" inside the scene
    bool IsChildOf(const Node* ancestor) const;              // true for the node itself too

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool pendingDestroy() const { return pendingDestroy_; }

    // --- transform ---
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;                      // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);      // applied z, then x, then y
    const glm::mat4& localToWorld() const;
    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 TransformPoint(const glm::vec3& local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1)); }
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // Only classes that override Update are put on the per-frame list.
        raw->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t index) const { return components_[index].get(); }

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;

    void AttachComponent(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    void MarkWorldDirty();
    std::unique_ptr<Node> TakeFromOwner();
    void PlaceUnder(Node* newParent, std::unique_ptr<Node> self);
    bool ParentChainActive() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Lifetime lifetime_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable bool worldDirty_ = true;
};

}  // namespace engine
