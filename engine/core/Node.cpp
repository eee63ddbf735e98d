// Hierarchy edits keep one invariant: a node whose world transform is stale has only stale descendants, so
// marking a subtree dirty can stop at the first node that already is.
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/ChangeCount.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// Holds the tree of nodes: each parent owns its children, and a scene owns its roots. Moving a
// node takes it out of its owner's list, puts it in the new one, marks its transforms stale and
// lets the world refresh its activity, in that order. World matrices are cached and rebuilt on
// demand from the parent down, while setters in world space convert to local values first. Edits
// also note a change so that the picture is redrawn.
Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

World* Node::world() const { return scene_ ? &scene_->world() : nullptr; }

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->PlaceUnder(this, std::move(child));
    raw->MarkWorldDirty();
    if (World* w = world()) w->RefreshActivity(raw);
    return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// Needs a parent or a scene, which SetParent checks beforehand. The caller must keep the returned
// pointer, as it is now the node's only owner.
std::unique_ptr<Node> Node::TakeFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    ChangeCount::Note();
    return self;
}

void Node::PlaceUnder(Node* newParent, std::unique_ptr<Node> self) {
    parent_ = newParent;
    if (newParent) {
        // The whole subtree gets the new scene, since every node finds its world through its own
        // scene_.
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf also counts the node itself, so this refuses moving a node under itself as well as
    // under a descendant; either would make a cycle.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("node '" + name_ + "' cannot be moved under its own descendant '" + newParent->name_ + "'");
        return;
    }
    if (!parent_ && !scene_) {
        Log::Error("node '" + name_ + "' has no owner to move it from");
        return;
    }
    if (!newParent && !scene_) {
        Log::Error("node '" + name_ + "' cannot become a root: it is in no scene");
        return;
    }
    // Taken by value before the move, because the cached matrix will be rebuilt under the new
    // parent.
    const glm::mat4 oldWorld = localToWorld();
    // TakeFromOwner runs before the body of PlaceUnder, so parent_ still names the old owner when
    // the node is looked up there.
    PlaceUnder(newParent, TakeFromOwner());
    if (worldPositionStays) {
        // Solves parent * local = oldWorld. With an unrotated, unscaled parent at x = 5 and the
        // node at world x = 7, local x becomes 2. Any skew is dropped, since a node stores only
        // position, rotation and scale.
        const glm::mat4 local = newParent ? glm::inverse(newParent->localToWorld()) * oldWorld : oldWorld;
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(local, localScale_, localRotation_, localPosition_, skew, perspective);
    }
    MarkWorldDirty();
    if (World* w = world()) w->RefreshActivity(this);
}

int Node::siblingIndex() const {
    if (!parent_ && !scene_) return 0;
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from != to) ChangeCount::Note();
    // The rotation shifts only the nodes between the two places and keeps their order. In a, b, c,
    // d, moving b from 1 to 3 gives a, c, d, b; moving d from 3 to 1 gives a, d, b, c.
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else if (from > to)
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

// An empty path returns this node. Each step follows the first child of that name and does not go
// back to try a namesake, so "a/b" fails if the first "a" has no "b".
Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == step) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

// Searches depth first, so a match deep under an earlier child wins over a later direct child.
Node* Node::FindInDescendants(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* found = c->FindInDescendants(name)) return found;
    }
    return nullptr;
}

std::string Node::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ChangeCount::Note();
    if (World* w = world()) w->RefreshActivity(this);
}

bool Node::ParentChainActive() const {
    // Reads the parent's stored result rather than walking up, so a parent's activity must be
    // brought up to date before its children's. A root depends on its scene being activated.
    return parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->activated());
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before EnableComponent, so that the component can already reach its node and world.
    raw->node_ = this;
    components_.push_back(std::move(component));
    ChangeCount::Note();
    if (World* w = world(); w && activeInHierarchy_) w->EnableComponent(raw);
}

// --- transform ---

void Node::MarkWorldDirty() {
    // Noted even when the node is already stale, since it may have moved again since the last
    // draw.
    ChangeCount::Note();
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& c : children_) c->MarkWorldDirty();
}

void Node::SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkWorldDirty();
}

void Node::SetLocalRotation(const glm::quat& q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    MarkWorldDirty();
}

void Node::SetLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkWorldDirty();
}

const glm::mat4& Node::localToWorld() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation: a point at x = 1 with scale 2 and
        // position x = 5 lands at x = 7.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        // Asking the parent first also refreshes every stale ancestor, so a fresh node never sits
        // under a stale one and MarkWorldDirty may stop early.
        localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return localToWorld_;
}

void Node::SetPosition(const glm::vec3& worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

glm::quat Node::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Node::SetRotation(const glm::quat& worldRotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(worldPoint, 1.0f));
}

namespace {

glm::quat EulerDegrees(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // The turn about z applies first, then x, then y; localEulerAngles relies on this order to
    // read the angles back.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -450 gives -90 and then 270.
    if (w < 0) w += 360.0f;
    // Values a hair under a full turn become 0, so rounding noise around zero does not show as
    // almost 360.
    if (w >= 359.9995f) w = 0.0f;
    return w;
}

}  // namespace

glm::vec3 Node::localEulerAngles() const {
    const glm::mat3 m = glm::mat3_cast(localRotation_);  // m[column][row]
    // In this turn order m[2][1] is minus the sine of x. The clamp keeps rounding from pushing
    // asin out of its domain, which would give NaN.
    const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    float y, z;
    // Near 90 degrees the cosine of x nears zero, and with it both arguments of each atan2 below,
    // so y and z can no longer be told apart.
    if (std::abs(m[2][1]) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: put all the turn into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

void Node::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    // Multiplying on the left turns about the world's axes, on the right about the node's own.
    if (worldSpace)
        SetRotation(EulerDegrees(eulerDegrees) * rotation());
    else
        SetLocalRotation(localRotation_ * EulerDegrees(eulerDegrees));
}

void Node::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // A near-zero axis has no direction to normalize.
    if (glm::length(axis) < 1e-8f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned, then the node itself by the same amount. A node at (1,
    // 0, 0) turned 90 degrees about y around the origin moves to (0, 0, -1).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

}  // namespace engine
