// The fading copies that screens and popups leave behind when they are hidden: what they drew last, their cards
// shrinking a little, fading out over a fifth of a second above whatever replaced them. A ghost only draws: it is
// no node, takes no pointer and shows in no list of nodes, so whatever hid the screen took effect at once.
#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/WorldService.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Node;
class World;

class UiGhosts : public WorldService<UiGhosts> {
public:
    static constexpr double kSeconds = 0.18;     // how long a ghost takes to fade out
    static constexpr float kEndScale = 0.9f;     // what its cards shrink to by then
    static constexpr std::size_t kMostGhosts = 8; // a burst of hides keeps only the newest

    void Attach(const World& world) { AttachToWorld(world); }
    void Detach() { DetachFromWorld(); }

    // Keeps the last picture of `root`, which was hidden just now (its layout is the one last drawn).
    void Capture(Node* root);
    // Forgets the ghosts that have faded out by `now` (real seconds).
    void Expire(double now);
    bool empty() const { return ghosts_.empty(); }
    std::size_t count() const { return ghosts_.size(); }

    // Where a ghost stands `age` seconds after it was left: the scale of its cards and its alpha.
    struct Pose {
        float scale = 1.0f;
        float alpha = 1.0f;
    };
    static Pose At(double age);

    // Draws, into `mesh`, the ghosts of canvases that sort below `sortOrder` not drawn yet this frame, in the
    // order their screens stood in. `Begin` starts a frame; the last `DrawUpTo` takes an order above all.
    void Begin() { nextToDraw_ = 0; }
    void DrawUpTo(int sortOrder, double now, UiMesh& mesh);

private:
    struct Part {
        UiMesh mesh;
        glm::vec2 pivot{0.0f};
        bool shrinks = false;                    // a card over a backdrop; the rest fades where it stands
    };
    struct Ghost {
        int sortOrder = 0;
        std::vector<int> order;                  // sibling indexes from the scene root: the drawing order
        double bornAt = 0.0;
        std::vector<Part> parts;
    };
    std::vector<Ghost> ghosts_;                  // sorted by sort order, then drawing order
    std::size_t nextToDraw_ = 0;
};

}  // namespace engine
