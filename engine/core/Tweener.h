// Value animations driven once a frame by the world.
#pragma once

namespace engine {

class Tweener {
public:
    void Update(double gameDelta, double realDelta);
    void KillTarget(const void* target);
};

}  // namespace engine
