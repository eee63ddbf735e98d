// A frame of 2,000 balls at 540x960 under the window's GL (run it under Xvfb with Mesa's llvmpipe), three ways:
// the game's renderer (gather, digest, impostor batch, swap), and two floors that draw the same balls in the
// same view in one instanced call: 320-triangle sphere meshes, and bare screen-space sphere impostors.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ShaderProgram.h"

namespace {

// This is both the number of centres BallCentres makes and the instance count of the floors' draw
// calls. The two must stay equal, or a draw reads past the per-ball buffer or leaves balls out.
constexpr int kBalls = 2000;
constexpr glm::ivec2 kSize{540, 960};
// The floors' View and the game scene's camera node both take their distance from here, which
// keeps the three ways comparable.
constexpr float kCameraZ = -15.0f;

// Opened on the first call and then shared by every benchmark here, so GL state set by one is
// still there for the next. The attempt is made once: without DISPLAY the result stays null, and
// callers must check for it before any GL call.
engine::Window* TheWindow() {
    static std::unique_ptr<engine::Window> window = [] {
        if (!std::getenv("DISPLAY")) return std::unique_ptr<engine::Window>();
        return engine::Window::Open("render bench", kSize);
    }();
    return window.get();
}

// The model: a ball shell of 2,000 on a sphere of radius 3.2, ball diameter to match.
std::vector<glm::vec4> BallCentres() {
    // A spiral from pole to pole: equal steps in height cut a sphere into bands of equal area, and
    // turning by the golden angle (about 137.5 degrees) each time keeps neighbours from lining up.
    // The vector's w is the ball's radius, not its diameter.
    std::vector<glm::vec4> out;
    const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    const float radius = 3.2f;
    // Each ball gets an equal share of the sphere's area, and the square root of that share is the
    // spacing: 3.2 * sqrt(4 * pi / 2000) is about 0.254. The 0.97 leaves a small gap, for a
    // diameter of about 0.246.
    const float ball = radius * std::sqrt(4.0f * std::numbers::pi_v<float> / kBalls) * 0.97f;
    for (int i = 0; i < kBalls; ++i) {
        // The half step keeps balls off the poles: y runs from 0.9995 for the first to -0.9995 for
        // the last, so r is never zero.
        const float y = 1.0f - 2.0f * (float(i) + 0.5f) / kBalls, r = std::sqrt(1 - y * y), a = golden * float(i);
        out.emplace_back(std::cos(a) * r * radius, y * radius, std::sin(a) * r * radius, ball * 0.5f);
    }
    return out;
}

// The camera looks along +z, so the inverse of its translation puts the model's middle at view z =
// 15, and a larger view z is farther away.
glm::mat4 View() { return glm::inverse(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, kCameraZ))); }
// Left-handed to match View, with clip depth from -1 to 1 as GL expects. The 60 degrees are
// vertical: at distance 15 the view reaches about 8.7 up and 4.9 sideways, so the shell of radius
// 3.2 fits.
glm::mat4 Projection() { return glm::perspectiveLH_NO(glm::radians(60.0f), float(kSize.x) / kSize.y, 0.1f, 1000.0f); }

// The icosphere of 320 triangles (two subdivisions of the icosahedron).
std::vector<glm::vec3> Icosphere() {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<glm::ivec3> f = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
                                 {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    for (auto& p : v) p = glm::normalize(p);
    for (int level = 0; level < 2; ++level) {
        // Midpoints already made at this level, by edge. Two triangles share each edge, so without
        // this the vertex would be stored twice; with it the vertices go from 12 to 42 to 162.
        std::map<std::pair<int, int>, int> mid;
        const auto middle = [&](int a, int b) {
            // Neighbouring triangles walk their common edge in opposite directions; ordering the
            // two indices gives both the same key.
            const auto key = std::minmax(a, b);
            if (auto it = mid.find(key); it != mid.end()) return it->second;
            v.push_back(glm::normalize(v[std::size_t(a)] + v[std::size_t(b)]));
            return mid[key] = int(v.size()) - 1;
        };
        // Built apart from f, which is being iterated. Each triangle becomes three corner ones and
        // a middle one, all wound like their parent: 20, then 80, then 320.
        std::vector<glm::ivec3> next;
        for (const auto& tri : f) {
            const int a = middle(tri.x, tri.y), b = middle(tri.y, tri.z), c = middle(tri.z, tri.x);
            next.insert(next.end(), {{tri.x, a, c}, {tri.y, b, a}, {tri.z, c, b}, {a, b, c}});
        }
        f = next;
    }
    std::vector<glm::vec3> out;
    // Flattened to three positions per triangle, because the floors draw without an index buffer.
    // The half turns the unit radius into a unit diameter.
    for (const auto& tri : f)
        for (int k : {tri.x, tri.y, tri.z}) out.push_back(v[std::size_t(k)] * 0.5f);
    return out;   // 320 triangles of a sphere one unit across
}

// The mesh has radius 0.5, so scaling by twice the ball's radius gives the right size. The normal
// needs no matrix, since balls are not rotated and the view only translates.
const char* kFloorMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aBall;
uniform mat4 uView, uProjection;
out vec3 vNormal;
void main() {
    vNormal = normalize(aPos);
    gl_Position = uProjection * uView * vec4(aBall.xyz + aPos * aBall.w * 2.0, 1.0);
}
)";
const char* kFloorMeshFs = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
out vec4 color;
void main() { color = vec4(vec3(0.3) + 0.7 * max(dot(normalize(vNormal), normalize(vec3(-0.4, 0.7, -0.5))), 0.0), 1.0); }
)";
// The corners are offset after the view transform, so each quad faces along the view axis whatever
// the camera does. Centre and radius are the same at all corners and pass through flat.
const char* kFloorImpostorVs = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBall;
uniform mat4 uView, uProjection;
out vec2 vCorner;
flat out vec3 vCentre;
flat out float vRadius;
void main() {
    vec3 c = (uView * vec4(aBall.xyz, 1.0)).xyz;
    vCorner = aCorner;
    vCentre = c;
    vRadius = aBall.w;
    gl_Position = uProjection * vec4(c + vec3(aCorner * aBall.w, 0.0), 1.0);
}
)";
// Coverage is 0.5 on the rim, 1 half a pixel inside and 0 half a pixel outside; uKeepCoverage
// picks which fragments survive. The normal's z is negative because the near side has the smaller
// view z. Depth is written from the sphere's surface, not the flat quad, so that touching balls
// intersect as spheres; its mapping to 0..1 relies on the projection's -1..1 range.
const char* kFloorImpostorFs = R"(#version 300 es
precision highp float;
in vec2 vCorner;
flat in vec3 vCentre;
flat in float vRadius;
uniform mat4 uProjection;
uniform vec2 uKeepCoverage;
uniform float uCoverageToAlpha;
out vec4 color;
void main() {
    float d = dot(vCorner, vCorner);
    float miss = sqrt(d) - 1.0;
    float coverage = clamp(0.5 - miss / max(fwidth(miss), 1e-7), 0.0, 1.0);
    if (coverage < uKeepCoverage.x || coverage > uKeepCoverage.y) discard;
    vec3 n = vec3(vCorner, -sqrt(max(1.0 - d, 0.0)));
    vec4 clip = uProjection * vec4(vCentre + n * vRadius, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
    color = vec4(vec3(0.3) + 0.7 * max(dot(n, normalize(vec3(-0.4, 0.7, -0.5))), 0.0),
                 mix(1.0, coverage, uCoverageToAlpha));
}
)";

// One instanced call of `vertices` per ball, into the window, then a swap and a finish.
void FloorFrames(benchmark::State& state, const std::vector<float>& vertexData, int components, const char* vs,
                 const char* fs) {
    engine::Window* window = TheWindow();
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1080x1920x24\"");
        return;
    }
    auto program = engine::ShaderProgram::Build("floor", vs, fs);
    // The floors' edges are smoothed as the game's are: through the same scene target.
    engine::SceneTarget target(engine::SceneTarget::ChooseMode());
    const bool multisample = target.mode() == engine::Antialiasing::Multisample;
    const bool blendedRims = target.mode() == engine::Antialiasing::EdgeFilter;
    auto balls = BallCentres();
    // As the ball pass draws blended rims: back to front, here once, the view being still.
    if (blendedRims)
        std::sort(balls.begin(), balls.end(), [view = View()](const glm::vec4& a, const glm::vec4& b) {
            return (view * glm::vec4(glm::vec3(a), 1.0f)).z > (view * glm::vec4(glm::vec3(b), 1.0f)).z;
        });
    GLuint vao = 0, vbo[2] = {0, 0};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(2, vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo[0]);
    // FloorClearAndSwap passes no vertices; one float's worth of storage is still allocated, and
    // the zero count below skips the draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::max<std::size_t>(vertexData.size(), 1) * sizeof(float)),
                 vertexData.empty() ? nullptr : vertexData.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The attribute remembers the buffer bound at this moment, so this call must come before the
    // per-ball buffer is bound.
    glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, vbo[1]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(balls.size() * sizeof(glm::vec4)), balls.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Advances once per instance instead of once per vertex, so all the vertices of a ball read
    // the same centre and radius.
    glVertexAttribDivisor(1, 1);
    program->Use();
    glUniformMatrix4fv(program->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(View()));
    glUniformMatrix4fv(program->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(Projection()));
    const bool impostors = components == 2;
    const GLint keep = program->Uniform("uKeepCoverage"), toAlpha = program->Uniform("uCoverageToAlpha");
    // Vertices, not floats: 12 / 2 = 6 for the impostor quad, 2880 / 3 = 960 for the sphere mesh.
    const GLsizei count = GLsizei(vertexData.size() / std::size_t(components));
    for (auto _ : state) {
        glClearColor(0.98f, 0.81f, 0.81f, 1);
        const bool smoothed = target.Begin(kSize, 0);
        if (!smoothed) glViewport(0, 0, kSize.x, kSize.y);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        program->Use();
        glBindVertexArray(vao);
        if (count > 0 && smoothed && blendedRims) {
            // As the ball pass does it: one pass, each rim blended over the balls behind it.
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // The tiny lower bound drops fragments with no coverage; they would be invisible when
            // blended but would still write depth and hide balls behind them.
            glUniform2f(keep, 1e-6f, 1.0f);
            glUniform1f(toAlpha, 1.0f);
            glDrawArraysInstanced(GL_TRIANGLES, 0, count, kBalls);
            glDisable(GL_BLEND);
        } else if (count > 0) {
            // Without smoothing, a fragment is kept from half coverage up and drawn opaque, which
            // gives a hard edge on the rim. With smoothing, coverage goes into alpha, which
            // multisampling turns into a sample mask.
            glUniform2f(keep, smoothed ? 1e-6f : 0.5f, 1.0f);
            glUniform1f(toAlpha, smoothed ? 1.0f : 0.0f);
            if (multisample) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
            glDrawArraysInstanced(GL_TRIANGLES, 0, count, kBalls);
            glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        }
        if (smoothed && (multisample || !impostors)) target.Resolve(0);
        window->Swap();
        // GL only queues work; without waiting for it to end, an iteration would time the
        // submission and leave the drawing to a later one.
        glFinish();
    }
    state.SetLabel(std::string("edges: ") + engine::SceneTarget::NameOf(target.mode()));
    // The context outlives this run, so the vertex array and depth test are put back for the next
    // benchmark.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDeleteBuffers(2, vbo);
    glDeleteVertexArrays(1, &vao);
    state.counters["balls"] = kBalls;
}

// What every frame pays before drawing anything: the clear, the swap to the X server, the finish.
void FloorClearAndSwap(benchmark::State& state) { FloorFrames(state, {}, 2, kFloorImpostorVs, kFloorImpostorFs); }
// Wall time, because much of a frame is spent outside this thread, in the rasteriser's threads and
// the X server, which its CPU time would not count.
BENCHMARK(FloorClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

void FloorMeshSpheres(benchmark::State& state) {
    std::vector<float> data;
    for (const glm::vec3& p : Icosphere()) data.insert(data.end(), {p.x, p.y, p.z});
    // Nine floats make a triangle, three corners of three coordinates: 2880 / 9 = 320.
    state.counters["triangles_per_ball"] = double(data.size() / 9);
    FloorFrames(state, data, 3, kFloorMeshVs, kFloorMeshFs);
}
BENCHMARK(FloorMeshSpheres)->Unit(benchmark::kMillisecond)->UseRealTime();

void FloorImpostors(benchmark::State& state) {
    // Two triangles covering the square from -1 to 1, whose inscribed circle is the ball's
    // outline.
    FloorFrames(state, {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1}, 2, kFloorImpostorVs, kFloorImpostorFs);
}
BENCHMARK(FloorImpostors)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's renderer on a world of 2,000 ball renderers; the model turns a little every frame so that
// every frame is really drawn (a still frame would be skipped).
void GameRendererBalls(benchmark::State& state) {
    engine::Window* window = TheWindow();
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1080x1920x24\"");
        return;
    }
    engine::Platform platform;
    platform.SetScreenSize(kSize);
    engine::WorldServices services;
    services.platform = &platform;
    engine::World world(services);
    engine::Node* model = nullptr;
    // The builder sets model by reference, so the scene has to be loaded before the timed loop
    // turns it.
    world.scenes().Register(0, "Balls", [&](engine::Scene& scene) {
        engine::Node* camera = scene.CreateRoot("Main Camera");
        camera->SetLocalPosition({0, 0, kCameraZ});
        camera->AddComponent<engine::Camera>();
        model = scene.CreateRoot("Model");
        auto sphere = std::make_shared<engine::Mesh>("Sphere", engine::MeshShape::Sphere);
        std::vector<engine::MaterialRef> palette;
        for (int i = 0; i < 8; ++i)
            palette.push_back(std::make_shared<engine::Material>("P", glm::vec4(0.3f + 0.08f * i, 0.5f, 0.9f - 0.1f * i, 1)));
        int i = 0;
        for (const glm::vec4& b : BallCentres()) {
            engine::Node* n = model->CreateChild("Ball");
            n->SetLocalPosition(glm::vec3(b));
            // Scale takes the diameter, while w holds the radius.
            n->SetLocalScale(glm::vec3(b.w * 2.0f));
            auto* r = n->AddComponent<engine::MeshRenderer>();
            r->mesh = sphere;
            // Materials are dealt out in turn, so each of the eight colours gets 250 balls, mixed
            // all over the shell.
            r->sharedMaterial = palette[std::size_t(i++ % 8)];
        }
    });
    world.scenes().LoadScene(0);
    engine::Renderer renderer(window);
    renderer.Attach(world);
    // One step before timing, so that first-time set-up does not count towards the measured
    // frames.
    world.Step();
    for (auto _ : state) {
        model->Rotate({0, 0.2f, 0});
        world.Step();
        glFinish();
    }
    renderer.Detach(world);
    state.SetLabel(std::string("edges: ") + renderer.antialiasing());
    // A total, not a rate: a value well below the iteration count means that frames were skipped
    // and the timing is not that of drawing.
    state.counters["drawn"] = double(renderer.stats().framesDrawn);
    state.counters["balls"] = double(renderer.stats().instances);
}
BENCHMARK(GameRendererBalls)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
