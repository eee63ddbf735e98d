// The desktop's back key: each Escape press finds the topmost EscapeTarget drawn (the target nearest above the
// last-drawn graphic that has one) and presses its control. Attach it after the input; it runs at the input
// stage, so the press lands in the same frame's updates as a tap would.
#pragma once
#include <string>

#include "engine/core/FrameSystem.h"
#include "engine/platform/WorldService.h"

namespace engine {

class EscapeTarget;
class World;

class EscapeKey final : public FrameSystem, public WorldService<EscapeKey> {
public:
    static constexpr const char* kKey = "escape";

    void Attach(World& world);
    void Detach(World& world);
    void RunFrame(World& world) override;

    // The target an Escape press would reach now, or null (nothing closable shown).
    static EscapeTarget* Top(World& world);
    // What the last press did: "" before any, else the target's node name and whether its control was pressed.
    const std::string& lastPress() const { return lastPress_; }

private:
    std::string lastPress_;
};

}  // namespace engine
