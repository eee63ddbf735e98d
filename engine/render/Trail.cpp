// Places are taken before the frame's tweens move the ball, so each one is where the ball was drawn a frame
// earlier; a ball standing still soon has all its places inside itself, where nothing is drawn.
#include "engine/render/Trail.h"

#include "engine/core/ChangeCount.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void Trail::Start() {
    renderer_ = node()->GetComponent<MeshRenderer>();
}

void Trail::Update() {
    const glm::vec3 here = node()->position();
    if (!points_.empty() && points_.front() == here && points_.back() == here) return;
    if (points_.size() == kPoints) points_.pop_back();
    points_.insert(points_.begin(), here);
    ChangeCount::Note();
}

void Trail::OnEnable() {
    points_.clear();
    LiveList<Trail>::Add(this);
}

void Trail::OnDisable() {
    LiveList<Trail>::Remove(this);
}

}  // namespace engine
