// A mesh by shape. The renderer knows how to draw each shape (instanced balls and studded bricks).
#pragma once
#include <memory>
#include <string>

namespace engine {

enum class MeshShape { Sphere, Brick, Quad };

class Mesh {
public:
    Mesh(std::string name, MeshShape shape) : name_(std::move(name)), shape_(shape) {}
    const std::string& name() const { return name_; }
    MeshShape shape() const { return shape_; }

private:
    std::string name_;
    MeshShape shape_;
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace engine
