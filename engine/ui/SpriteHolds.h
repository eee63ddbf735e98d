// Pictures held ready to draw: what is loaded now and shown later (an ad's picture) holds its sprite, so that
// the frame that shows it binds a texture rather than reading and decoding the file. The world's renderer
// owns the list: it loads held sprites ahead, one a frame, and keeps them while they are held. A world
// without a renderer has no list, and a hold taken through it is empty.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/platform/WorldService.h"

namespace engine {

class World;

class SpriteHolds : public WorldService<SpriteHolds> {
  public:
    using Hold = std::shared_ptr<const void>;  // the sprite stays held while this hold or a copy of it lives

    SpriteHolds();
    ~SpriteHolds();
    void Attach(const World& world) { AttachToWorld(world); }
    void Detach() { DetachFromWorld(); }

    Hold Take(const std::string& sprite);  // empty for an empty path
    // Through the world's list; empty when the world has none.
    static Hold Take(const World& world, const std::string& sprite);
    const std::map<std::string, int>& held() const { return *counts_; }  // sprite path: holds on it

  private:
    std::shared_ptr<std::map<std::string, int>> counts_;  // shared with the holds, which may outlive the list
};

}  // namespace engine
