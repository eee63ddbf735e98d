// The GLSL ES 3.00 sources of the passes. The lighting is shared: a key light from the upper left, a sky and
// ground ambient, a specular highlight and a rim, with a glossy setting for balls and a plastic one for bricks.
#pragma once

namespace engine::shaders {

extern const char* const kBallVertex;
extern const char* const kBallFragment;
extern const char* const kBrickFaceVertex;
extern const char* const kBrickFaceFragment;
extern const char* const kBrickStudVertex;
extern const char* const kBrickStudFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kEdgeFilterVertex;
extern const char* const kEdgeFilterFragment;

}  // namespace engine::shaders
