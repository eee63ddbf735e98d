// What one frame of the 3D view draws, gathered on the CPU from the world: the camera, the balls and bricks
// grouped into one instanced batch per shape and render queue, and the live particles. Opaque batches come
// first, then the transparent ones in queue order (3002 before 3004). Gathering needs no GL, so it is tested
// and benchmarked headless.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Trail;
class World;

struct BallInstance {
    glm::vec4 centreRadius;      // world centre, world radius
    glm::vec4 color;
};

struct MeshInstance {
    glm::vec4 model[4];          // the world matrix's columns
    glm::vec4 color;
};

struct ParticleInstance {
    glm::vec4 positionSize;      // world position, world size
    glm::vec4 color;
    glm::vec4 shape;             // x: rotation (radians), y: kind (0 sparkle, 1 confetti), z: aspect
};

struct InstanceBatch {
    MeshShape shape = MeshShape::Sphere;
    int queue = 2000;
    bool transparent = false;
    bool matte = false;                  // no highlight (material float "_Matte" 1)
    std::vector<BallInstance> balls;     // spheres
    std::vector<MeshInstance> meshes;    // bricks and quads
};

struct RenderView {
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec4 background{251.0f / 255.0f, 207.0f / 255.0f, 207.0f / 255.0f, 1.0f};
    float fieldOfView = 60.0f;
};

class RenderList {
public:
    // Reads the world: the lowest-depth active camera (a left-handed view, looking along its +Z, as the scenes
    // are authored) at the given aspect, every visible mesh renderer, every playing particle effect.
    void Gather(World& world, float aspect);

    const RenderView& view() const { return view_; }
    const std::vector<InstanceBatch>& batches() const { return batches_; }
    const std::vector<ParticleInstance>& particles() const { return particles_; }
    std::size_t instanceCount() const;
    // Two frames with the same digest draw the same 3D picture.
    uint64_t Digest() const;

private:
    InstanceBatch& BatchFor(MeshShape shape, int queue, bool transparent, bool matte = false);
    void AddTrail(const Trail& trail, glm::vec3 head, float radius, glm::vec4 color);

    RenderView view_;
    std::vector<InstanceBatch> batches_;
    std::vector<ParticleInstance> particles_;
};

}  // namespace engine
