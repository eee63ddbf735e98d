// The overlap pass of one world (FrameStage::Physics, after the tweens): it finds which colliders meet each
// enabled trigger and raises OnTriggerEnter/OnTriggerExit on both nodes when a pair starts or stops touching.
// Colliders that are not triggers wait in a hash grid and are re-placed only when their node has moved, so a
// frame with no trigger enabled costs nothing and a still model is not re-sorted every frame.
//
//   engine::Physics physics;            // lives as long as the world
//   physics.Attach(world);
//
// A pair that ends because one side was disabled or destroyed raises no exit event.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/WorldShape.h"
#include "engine/platform/WorldService.h"

namespace engine {

class Collider;
class Node;

class Physics final : public FrameSystem, public WorldService<Physics> {
  public:
    // Twice a unit collider: a unit sphere or box then touches at most two cells along each axis.
    explicit Physics(float cellSize = 2.0f) : grid_(cellSize) {}
    ~Physics() override;

    void Attach(World& world);  // runs at FrameStage::Physics of that world
    void Detach();
    // The grid's cell: about twice the size of the usual collider is a good choice.
    void SetCellSize(float size);
    float cellSize() const { return grid_.cellSize(); }

    void RunFrame(World& world) override;

    std::size_t colliderCount() const { return entries_.size(); }
    std::size_t triggerCount() const { return triggerCount_; }
    // How many colliders touch `trigger` after the last pass (0 for a collider that is not a trigger).
    std::size_t TouchingCount(const Collider& trigger) const;

  private:
    friend class Collider;

    struct Entry {
        Collider* collider = nullptr;
        const Node* node = nullptr;
        uint64_t id = 0;
        bool trigger = false;
        bool current = false;  // shape and placement match the node's last world matrix
        bool valid = false;    // the shape is finite (a broken transform leaves it out)
        glm::mat4 world{1.0f};
        WorldShape shape;
        Bounds bounds;
        SpatialGrid::Placement placement;
        std::vector<uint64_t> touching;  // triggers: ids met in the last pass, ascending
    };
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        bool enter;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Refresh(Entry& entry, uint32_t slot);
    void Deliver(const Event& event);
    static void Send(Collider& self, Collider& other, bool enter);

    World* world_ = nullptr;
    SpatialGrid grid_;
    std::vector<Entry> entries_;
    std::unordered_map<uint64_t, uint32_t> slotOf_;
    std::size_t triggerCount_ = 0;
    uint64_t lastId_ = 0;
    // Scratch, kept between frames so that an ordinary pass does not allocate.
    std::vector<uint32_t> candidates_;
    std::vector<uint32_t> seen_;
    std::vector<uint64_t> met_;
    std::vector<uint32_t> triggers_;
    std::vector<Event> events_;
};

}  // namespace engine
