// A template that builds a fresh node tree. The tree comes out asleep; it wakes when it joins a live scene.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

class Prefab {
public:
    using Builder = std::function<std::unique_ptr<Node>()>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    std::unique_ptr<Node> Instantiate() const {
        auto node = build_ ? build_() : std::make_unique<Node>(name_);
        if (node) node->SetName(name_);
        return node;
    }

private:
    std::string name_;
    Builder build_;
};

}  // namespace engine
