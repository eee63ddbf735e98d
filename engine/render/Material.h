// A material: a colour and named float properties, with a render queue that orders transparent drawing
// (3000 and above draws after every opaque queue, in queue order). Shared by every renderer that uses it.
// Every change is noted (ChangeCount): it shows on every renderer that holds the material.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/ChangeCount.h"

namespace engine {

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(std::string name = "Material", glm::vec4 color = glm::vec4(1.0f))
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) {
        if (color == color_) return;
        color_ = color;
        ChangeCount::Note();
    }
    float GetFloat(const std::string& property, float fallback = 0.0f) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& property, float value) {
        floats_[property] = value;
        ChangeCount::Note();
    }
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) {
        if (queue == renderQueue_) return;
        renderQueue_ = queue;
        ChangeCount::Note();
    }
    bool transparent() const { return renderQueue_ >= kTransparentQueue; }

private:
    std::string name_;
    glm::vec4 color_;
    std::map<std::string, float> floats_;
    int renderQueue_ = kOpaqueQueue;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
