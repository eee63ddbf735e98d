#include "engine/core/Tweener.h"

namespace engine {
void Tweener::Update(double, double) {}
void Tweener::KillTarget(const void*) {}
}  // namespace engine
