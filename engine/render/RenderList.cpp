// Cameras, renderers and effects keep live lists of themselves, so gathering touches nothing else. Batches
// are kept in a small vector (a frame has a handful of shapes and queues), so gathering 2,000 balls allocates
// nothing once warm.
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Trail.h"
#include "engine/ui/HashBytes.h"
#include "engine/ui/LiveList.h"

namespace engine {

namespace {

constexpr glm::vec3 kGlow{1.0f, 0.97f, 0.85f};
constexpr int kTrailQueue = 3001;   // before the see-through model parts, after every opaque batch

}  // namespace

// The trail runs from the ball back through its older places, a few copies between each two so that it reads
// as one soft streak; it thins and fades along its length. Copies still inside the ball (a ball at rest, the
// start of a flight) are left out.
void RenderList::AddTrail(const Trail& trail, glm::vec3 head, float radius, glm::vec4 color) {
    constexpr int kBetween = 3;
    const std::vector<glm::vec3>& points = trail.points();
    const float steps = float(points.size() * kBetween);
    InstanceBatch* batch = nullptr;
    glm::vec3 from = head;
    for (std::size_t k = 0; k < points.size(); ++k) {
        for (int j = 1; j <= kBetween; ++j) {
            // Starting j at 1 skips the segment's start, already placed by the segment before (or
            // the ball itself); j equal to kBetween lands exactly on the stored point.
            const glm::vec3 p = glm::mix(from, points[k], float(j) / kBetween);
            if (glm::distance(p, head) < radius * 0.8f) continue;
            // Falls from nearly 1 at the ball towards 0 at the tail. With 4 points, steps is 12:
            // the first copy gets 1 - 1/13 = 0.92 and the last 1 - 12/13 = 0.08, so the radius
            // factor goes from about 0.81 to 0.34.
            const float left = 1.0f - float(k * kBetween + std::size_t(j)) / (steps + 1.0f);
            // Looked up only once a copy is really drawn, so a resting ball asks for no batch. The
            // pointer holds for the rest of the loop because nothing here adds another batch.
            if (!batch) batch = &BatchFor(MeshShape::Sphere, kTrailQueue, true);
            batch->balls.push_back({glm::vec4(p, radius * (0.3f + 0.55f * left)),
                                    glm::vec4(glm::vec3(color), color.a * 0.3f * left * left)});
        }
        from = points[k];
    }
}

// Finds the batch with exactly these four properties or appends an empty one. Appending may move
// the vector's storage, so a returned reference is good only until the next call.
InstanceBatch& RenderList::BatchFor(MeshShape shape, int queue, bool transparent, bool matte) {
    for (InstanceBatch& b : batches_)
        if (b.shape == shape && b.queue == queue && b.transparent == transparent && b.matte == matte) return b;
    InstanceBatch& b = batches_.emplace_back();
    b.shape = shape;
    b.queue = queue;
    b.transparent = transparent;
    b.matte = matte;
    return b;
}

void RenderList::Gather(World& world, float aspect) {
    static const std::string kSurface = "_Surface";
    static const std::string kMatte = "_Matte";
    // Emptied rather than erased, so that each batch keeps its instance storage for this frame;
    // those still empty at the end are dropped below.
    for (InstanceBatch& b : batches_) {
        b.balls.clear();
        b.meshes.clear();
    }
    particles_.clear();
    const Camera* camera = nullptr;
    // Neighbouring renderers mostly share a material and a shape: what those give is looked up once per run.
    const Material* lastMaterial = nullptr;
    MeshShape lastShape = MeshShape::Sphere;
    // SIZE_MAX means no run has started. A null lastMaterial cannot say that, since a renderer
    // without a material is valid and draws white in the opaque queue.
    std::size_t lastBatch = SIZE_MAX;
    glm::vec4 color(1.0f);
    for (MeshRenderer* r : LiveList<MeshRenderer>::All()) {
        // The live lists span worlds, so each loop here filters by the world being gathered.
        if (!r->visible || !r->mesh || r->node()->world() != &world) continue;
        const Material* m = r->sharedMaterial.value().get();
        const MeshShape shape = r->mesh->shape();
        if (lastBatch == SIZE_MAX || m != lastMaterial || shape != lastShape) {
            color = m ? m->color() : glm::vec4(1.0f);
            const int queue = m ? m->renderQueue() : Material::kOpaqueQueue;
            // "_Surface" 1 is the transparent surface type; so is any queue from 3000 on.
            const bool transparent = m && (m->transparent() || m->GetFloat(kSurface) > 0.5f);
            const bool matte = m && m->GetFloat(kMatte) > 0.5f;
            lastBatch = std::size_t(&BatchFor(shape, queue, transparent, matte) - batches_.data());
            lastMaterial = m;
            lastShape = shape;
        }
        InstanceBatch& batch = batches_[lastBatch];
        const glm::mat4& toWorld = r->node()->localToWorld();
        const float scale = r->drawScale;
        // Even a glow of 1 goes only 60% of the way to kGlow, and the material's alpha is kept.
        // This is worked out per renderer, outside the cached run.
        const glm::vec4 looks = r->glow > 0.0f ? glm::mix(color, glm::vec4(kGlow, color.a), r->glow * 0.6f) : color;
        if (batch.shape == MeshShape::Sphere) {
            // Takes the sphere mesh as one unit across and its scale as uniform, since only the X
            // column is measured: a world scale of 2 with drawScale 1.5 gives radius 1.5.
            const float radius = 0.5f * glm::length(glm::vec3(toWorld[0])) * scale;
            batch.balls.push_back({glm::vec4(glm::vec3(toWorld[3]), radius), looks});
        } else {
            // The translation column is left unscaled, so drawScale grows the mesh about its own
            // origin without moving it.
            batch.meshes.push_back({{toWorld[0] * scale, toWorld[1] * scale, toWorld[2] * scale, toWorld[3]}, looks});
        }
    }
    for (Trail* trail : LiveList<Trail>::All()) {
        const MeshRenderer* r = trail->renderer();
        // The renderer is reached through its trail here, not its own live list, so its enabled
        // state has to be tested too.
        if (trail->node()->world() != &world || !r || !r->visible || !r->isActiveAndEnabled() || !r->mesh ||
            r->mesh->shape() != MeshShape::Sphere)
            continue;
        const glm::mat4& toWorld = r->node()->localToWorld();
        const Material* m = r->sharedMaterial.value().get();
        AddTrail(*trail, glm::vec3(toWorld[3]), 0.5f * glm::length(glm::vec3(toWorld[0])) * r->drawScale,
                 m ? m->color() : glm::vec4(1.0f));
    }
    // The strict comparison lets the first camera in the list win when depths are equal.
    for (Camera* cam : LiveList<Camera>::All())
        if (cam->node()->world() == &world && (!camera || cam->depth < camera->depth)) camera = cam;
    for (ParticleEffect* fx : LiveList<ParticleEffect>::All()) {
        if (fx->node()->world() != &world) continue;
        const bool confetti = fx->preset == ParticleEffect::Preset::Confetti;
        for (const ParticleEffect::Particle& p : fx->particles()) {
            // Share of the life used up; the floor keeps a zero life from dividing by zero.
            const float t = p.age / std::max(p.life, 1e-3f);
            glm::vec4 col = p.color;
            // Confetti stays solid for three quarters of its life, then fades linearly (t = 0.9
            // gives 0.4). A sparkle fades from the start, down to a quarter at half its life.
            col.a *= confetti ? std::clamp((1.0f - t) * 4.0f, 0.0f, 1.0f) : (1.0f - t) * (1.0f - t);
            // A sparkle swells from 0.6 of its size to 1.4 at mid-life and shrinks back; confetti
            // keeps its size.
            const float size =
                confetti ? p.size : p.size * (0.6f + 0.8f * std::sin(std::min(t, 1.0f) * 3.14159f));
            particles_.push_back(
                {glm::vec4(p.position, size), col,
                 glm::vec4(p.rotation, confetti ? 1.0f : 0.0f, confetti ? 0.55f : 1.0f, 0.0f)});
        }
    }
    // Must come after all the gathering, because lastBatch is an index that erasing or sorting
    // would make stale.
    std::erase_if(batches_, [](const InstanceBatch& b) { return b.balls.empty() && b.meshes.empty(); });
    // Stable, so batches equal in both keys keep their relative order and do not swap between
    // frames, which would change the digest of an unchanged picture.
    std::stable_sort(batches_.begin(), batches_.end(), [](const InstanceBatch& a, const InstanceBatch& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        return a.queue < b.queue;
    });

    // Starting from the defaults leaves hasCamera false when this world has no camera, rather than
    // keeping last frame's view.
    view_ = RenderView{};
    if (camera) {
        const Node* n = camera->node();
        // Built from position and rotation alone, so a scaled camera node does not distort the
        // view.
        glm::mat4 pose = glm::translate(glm::mat4(1.0f), n->position()) * glm::mat4_cast(n->rotation());
        view_.hasCamera = true;
        view_.view = glm::inverse(pose);
        view_.position = n->position();
        view_.background = camera->backgroundColor;
        view_.fieldOfView = std::clamp(camera->fieldOfView.value(), 1.0f, 179.0f);
        // Left-handed with GL's -1 to 1 depth range. The floors keep the aspect and near plane
        // above zero and the far plane beyond the near one.
        view_.projection = glm::perspectiveLH_NO(glm::radians(view_.fieldOfView), std::max(aspect, 1e-3f),
                                                 std::max(camera->nearClip.value(), 1e-4f),
                                                 std::max(camera->farClip.value(), camera->nearClip + 1e-3f));
    }
}

// Particles are not counted.
std::size_t RenderList::instanceCount() const {
    std::size_t n = 0;
    for (const InstanceBatch& b : batches_) n += b.balls.size() + b.meshes.size();
    return n;
}

// Order matters: the same batches in another order give another digest. Instances are hashed as
// raw bytes, which works because they hold only vec4s; a new field that brings padding would let
// equal frames differ. The view's position and field of view are left out, as the two matrices
// already reflect them.
uint64_t RenderList::Digest() const {
    uint64_t h = kHashSeed;
    const uint8_t hasCamera = view_.hasCamera;
    h = HashBytes(h, &hasCamera, 1);
    h = HashBytes(h, &view_.view, sizeof view_.view);
    h = HashBytes(h, &view_.projection, sizeof view_.projection);
    h = HashBytes(h, &view_.background, sizeof view_.background);
    for (const InstanceBatch& b : batches_) {
        h = HashBytes(h, &b.shape, sizeof b.shape);
        h = HashBytes(h, &b.queue, sizeof b.queue);
        // Packs both flags into one byte: 1 transparent, 2 matte, 3 both.
        const uint8_t looks = uint8_t((b.transparent ? 1 : 0) | (b.matte ? 2 : 0));
        h = HashBytes(h, &looks, 1);
        if (!b.balls.empty()) h = HashBytes(h, b.balls.data(), b.balls.size() * sizeof(BallInstance));
        if (!b.meshes.empty()) h = HashBytes(h, b.meshes.data(), b.meshes.size() * sizeof(MeshInstance));
    }
    if (!particles_.empty())
        h = HashBytes(h, particles_.data(), particles_.size() * sizeof(ParticleInstance));
    return h;
}

}  // namespace engine
