// Every lit pass works in view space with the light fixed to the camera, so a model turned by the player keeps
// its highlight where the eye expects it. A matte batch (uMatte) has no highlight and little shading: the look of
// what is still to be coloured, against the glossy coloured pieces.
#include "engine/render/Shaders.h"

#include <string>

namespace engine::shaders {
namespace {

// Holds the GLSL text of the ball, brick, quad, particle, UI and edge filter passes, a vertex and
// a fragment source for each. Lit fragment sources are joined at program start from a header, the
// shared lighting and their own main; the rest are plain literals. Balls and studs are found by
// ray casting in the fragment stage and write their own depth, while the other passes shade the
// geometry they are given. The eye is the origin of view space, and the brick and quad code takes
// +z as forward. Attribute locations are fixed in the text, so vertex setups must match them.
#define MOSAIC_LIGHTING                                                                                   \
    "uniform vec3 uLightDir;\n"                                                                           \
    "uniform float uMatte;\n"                                                                             \
    "vec3 Shade(vec3 base, vec3 n, vec3 v, float gloss) {\n"                                              \
    "    vec3 l = normalize(uLightDir);\n"                                                                \
    "    float ndl = dot(n, l);\n"                                                                        \
    "    float wrap = max((ndl + 0.3) / 1.3, 0.0);\n"                                                     \
    "    vec3 sky = vec3(1.0, 0.97, 1.0);\n"                                                              \
    "    vec3 ground = vec3(0.62, 0.52, 0.56);\n"                                                         \
    "    vec3 ambient = mix(ground, sky, n.y * 0.5 + 0.5);\n"                                            \
    "    float fill = gloss > 0.5 ? 0.48 : 0.62;\n"                                                       \
    "    vec3 color = base * (ambient * fill + wrap * vec3(0.6, 0.58, 0.56));\n"                          \
    "    vec3 h = normalize(l + v);\n"                                                                    \
    "    float ndh = clamp(dot(n, h), 0.0, 1.0);\n"                                                              \
    "    float h2 = ndh * ndh, h4 = h2 * h2, h32 = h4 * h4; h32 *= h32; h32 *= h32;\n"                    \
    "    float spec = gloss > 0.5 ? pow(ndh, 110.0) * 1.1 + pow(ndh, 16.0) * 0.16\n"                      \
    "                             : h32 * h4 * 0.42 + h4 * h2 * 0.06;\n"                                  \
    "    float rim = clamp(1.0 - dot(n, v), 0.0, 1.0);\n"                                                 \
    "    float fresnel = rim * rim * rim;\n"                                                              \
    "    if (uMatte > 0.5) return base * (0.72 + 0.28 * wrap);\n"                                         \
    "    color += vec3(spec) * (ndl > -0.1 ? 1.0 : 0.0);\n"                                               \
    "    color += fresnel * (gloss > 0.5 ? 0.32 : 0.16) * mix(vec3(1.0), base, 0.35);\n"                  \
    "    return color;\n"                                                                                 \
    "}\n"

}  // namespace

// Draws a square through the ball's centre, perpendicular to the line from the eye. It must be
// larger than the radius because perspective shows the ball's near side: at distance 5 and radius
// 3 the half-width is 3 * 5 / 4 = 3.75, and the 1.02 leaves room for rim pixels just outside.
// Close to or inside the ball the root would vanish or turn imaginary, so a fixed 8 radii is used.
// The helper axis changes near the vertical, where the cross product would collapse. The radius is
// not transformed, so uView must not scale.
const char* const kBallVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreRadius;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vViewPos;
flat out vec3 vCentre;
flat out float vRadius;
flat out vec4 vColor;
void main() {
    vec3 c = (uView * vec4(aCentreRadius.xyz, 1.0)).xyz;
    float r = aCentreRadius.w;
    float d = length(c);
    vec3 dir = c / max(d, 1e-5);
    vec3 helper = abs(dir.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 right = normalize(cross(helper, dir));
    vec3 up = cross(dir, right);
    // The cone of rays that touch the sphere crosses the plane through its centre in a circle of this radius.
    float k = d > r * 1.01 ? r * d / sqrt(d * d - r * r) : r * 8.0;
    vec3 p = c + (right * aCorner.x + up * aCorner.y) * k * 1.02;
    vViewPos = p;
    vCentre = c;
    vRadius = r;
    vColor = aColor;
    gl_Position = uProjection * vec4(p, 1.0);
}
)";

// Intersects the pixel's ray with the sphere. For a centre at (0, 0, 5), radius 3 and a ray
// straight ahead, b = 5, c = 16 and h = 9, so the hit lies at t = 2 and the normal faces the eye.
// Coverage is 0.5 on the silhouette, 1 from half a pixel inside and 0 from half a pixel outside;
// uKeepCoverage of (1, 1) therefore keeps only the fully covered inside. The depth written is that
// of the sphere, not of the flat square, so balls cut into each other correctly. Its 0.5 scale and
// offset assume the default depth range.
const std::string kBallFragmentSource = std::string(R"(#version 300 es
precision highp float;
in vec3 vViewPos;
flat in vec3 vCentre;
flat in float vRadius;
flat in vec4 vColor;
uniform mat4 uProjection;
uniform vec2 uKeepCoverage;       // pixels whose coverage lies outside [x, y] are not drawn
uniform float uCoverageToAlpha;   // 1: the edge's coverage goes out as alpha
out vec4 fragColor;
)") + MOSAIC_LIGHTING + R"(
void main() {
    vec3 rd = normalize(vViewPos);
    float b = dot(rd, vCentre);
    float c = dot(vCentre, vCentre) - vRadius * vRadius;
    float h = b * b - c;
    // How far the ray passes outside the silhouette, in pixels (negative inside): the edge's coverage.
    float miss = sqrt(max(dot(vCentre, vCentre) - b * b, 0.0)) - vRadius;
    float coverage = clamp(0.5 - miss / max(fwidth(miss), 1e-7), 0.0, 1.0);
    if (coverage < uKeepCoverage.x || coverage > uKeepCoverage.y) discard;
    float t = b - sqrt(max(h, 0.0));   // a rim pixel missing the ball: where the ray passes closest
    vec3 hit = rd * t;
    vec3 n = normalize(hit - vCentre);
    vec4 clip = uProjection * vec4(hit, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
    vec3 color = Shade(vColor.rgb, n, -rd, 1.0);
    float alpha = vColor.a;
    if (uMatte > 0.5) {
        // Frosted: a pale rim and a clearer middle, so an empty slot reads on light and dark backgrounds.
        float rim = 1.0 - max(dot(n, -rd), 0.0);
        rim *= rim;
        color += vec3(0.16) * rim;
        alpha *= mix(0.78, 1.0, rim);
    } else {
        // A soft contact darkening where the ball turns away, which outlines it against its neighbours.
        color *= mix(0.78, 1.0, smoothstep(0.0, 0.35, dot(n, -rd)));
    }
    fragColor = vec4(color, alpha * mix(1.0, coverage, uCoverageToAlpha));
}
)";
// Points into the string above, so the string has to be defined first: both are set at program
// start, in this order. The string is const, which keeps the pointer valid. The same holds for the
// brick and quad pairs below, and none of these pointers may be used before that start-up has run.
const char* const kBallFragment = kBallFragmentSource.c_str();

// The brick shaders find their view ray from the pixel (uRay maps gl_FragCoord to a ray of unit depth), so
// the rasteriser interpolates fewer values per triangle.
#define MOSAIC_BRICK_FRAGMENT                                                                             \
    "uniform vec4 uRay;\n"                                                                                \
    "vec3 ViewRay() { return vec3(gl_FragCoord.xy * uRay.xy + uRay.zw, 1.0); }\n"                         \
    "const float kBevel = 0.07;\n"                                                                        \
    "const float kStudTop = 0.68;\n"                                                                      \
    "const float kStudRadius = 0.29;\n"

// The corners come in view space from the CPU (see BrickVertices).
const char* const kBrickFaceVertex = R"(#version 300 es
layout(location = 0) in vec4 aPositionAlpha;
layout(location = 1) in vec2 aAcross;
layout(location = 2) in vec4 aNormalRed;
layout(location = 3) in vec4 aAcrossGreen;
layout(location = 4) in vec4 aAlongBlue;
uniform mat4 uProjection;
out vec3 vFaceAlpha;      // xy: the position across the face, in the brick's units; z: the colour's alpha
flat out vec4 vNormalRed;
flat out vec4 vAcrossGreen;
flat out vec4 vAlongBlue;
void main() {
    vFaceAlpha = vec3(aAcross, aPositionAlpha.w);
    vNormalRed = aNormalRed;
    vAcrossGreen = aAcrossGreen;
    vAlongBlue = aAlongBlue;
    gl_Position = uProjection * vec4(aPositionAlpha.xyz, 1.0);
}
)";

// Fakes a bevel on a flat face whose coordinates run from -0.5 to 0.5. Bending starts 0.07 from an
// edge and grows with the square: at q.x = 0.465, k is 0.5 and the bend 0.4, while at the edge
// itself it is 1.6 and the colour drops to 0.86. Near a corner both directions bend at once. The
// normal and the two face axes arrive in view space, with red, green and blue riding in their w
// components, so all three must be unpacked together.
const std::string kBrickFaceFragmentSource = std::string(R"(#version 300 es
precision highp float;
in vec3 vFaceAlpha;
flat in vec4 vNormalRed;
flat in vec4 vAcrossGreen;
flat in vec4 vAlongBlue;
out vec4 fragColor;
)") + MOSAIC_LIGHTING + MOSAIC_BRICK_FRAGMENT + R"(
void main() {
    // Near an edge the face's normal bends towards the neighbouring face, so the edges read as rounded (also
    // where a face meets a neighbour's: the bricks stay apart to the eye). The mesh carries no normals.
    vec2 q = vFaceAlpha.xy;
    vec2 k = clamp(1.0 - (0.5 - abs(q)) / kBevel, 0.0, 1.0);
    vec2 bend = sign(q) * k * k * 1.6;
    vec3 n = vNormalRed.xyz + vAcrossGreen.xyz * bend.x + vAlongBlue.xyz * bend.y;
    float edge = 1.0 - 0.14 * max(k.x, k.y);
    vec3 base = vec3(vNormalRed.w, vAcrossGreen.w, vAlongBlue.w);
    vec3 color = Shade(base, normalize(n), -normalize(ViewRay()), 0.0) * edge;
    fragColor = vec4(color, vFaceAlpha.z);
}
)";
const char* const kBrickFaceFragment = kBrickFaceFragmentSource.c_str();

// The positions are already in view space, so only the projection is applied. The triangles merely
// choose which pixels run the fragment shader and must cover the whole stud on screen. Flat
// outputs come from a single vertex of each triangle, so all vertices of a stud have to carry the
// same values.
const char* const kBrickStudVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aBaseRadius;
layout(location = 2) in vec4 aAxisScale;
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
flat out vec4 vBaseRadius;   // the middle of the stud's base, its radius
flat out vec4 vAxisScale;    // from its base to its top, the brick's scale
flat out vec4 vColor;
void main() {
    vBaseRadius = aBaseRadius;
    vAxisScale = aAxisScale;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Treats the stud as a capped cylinder: the ray's span inside the round side is cut with its span
// between base and top, and an empty span is discarded. Seen straight on, with the base at z = 5
// and the top at 4.8, the ray starts at 4.9, spans t = -0.1 to 0.1 and hits the top at 4.8; a
// negative t is normal, as it counts from the stud's middle. A ray along the axis has no side
// crossing, and one across it no cap crossing, so both are tested without dividing. Side heights
// get 0.5 added, because the base lies half a brick from the centre.
const std::string kBrickStudFragmentSource = std::string(R"(#version 300 es
precision highp float;
flat in vec4 vBaseRadius;
flat in vec4 vAxisScale;
flat in vec4 vColor;
uniform mat4 uProjection;
out vec4 fragColor;
)") + MOSAIC_LIGHTING + MOSAIC_BRICK_FRAGMENT + R"(
void main() {
    vec3 rd = normalize(ViewRay());
    vec3 base = vBaseRadius.xyz;
    float radius = vBaseRadius.w;
    float height = length(vAxisScale.xyz);
    vec3 axis = vAxisScale.xyz / height;
    // The ray is followed from where it crosses the plane through the stud's middle that faces the eye, so
    // the sums stay small beside the radius.
    vec3 c = base + axis * (height * 0.5);
    vec3 from = rd * (dot(c, c) / dot(rd, c));
    vec3 o = from - base;
    float oy = dot(o, axis), dy = dot(rd, axis);
    vec3 op = o - axis * oy, dp = rd - axis * dy;
    // Inside the round side and between the base and the top: where the ray enters both is the hit.
    float a = dot(dp, dp), b = dot(op, dp), e = dot(op, op) - radius * radius;
    float tIn = -1e30, tOut = 1e30;
    if (a > 1e-12) {
        float disc = b * b - a * e;
        if (disc < 0.0) discard;
        float s = sqrt(disc);
        tIn = (-b - s) / a;
        tOut = (-b + s) / a;
    } else if (e > 0.0) {
        discard;
    }
    bool top = false;
    if (abs(dy) > 1e-12) {
        float t0 = -oy / dy, t1 = (height - oy) / dy;
        if (min(t0, t1) > tIn) {
            tIn = min(t0, t1);
            top = true;
        }
        tOut = min(tOut, max(t0, t1));
    } else if (oy < 0.0 || oy > height) {
        discard;
    }
    // Entering through the base means looking up through the block, which hides it.
    if (tIn > tOut || (top && dy > 0.0)) discard;
    vec3 hit = from + rd * tIn;
    vec3 h = hit - base;
    float along = dot(h, axis);
    vec3 offset = h - axis * along;
    float outward = length(offset);
    vec3 radial = offset / max(outward, 1e-6 * radius);
    float scale = vAxisScale.w;
    vec3 n;
    if (top) {
        // The top's rim rounds down.
        float k = clamp((outward / scale - (kStudRadius - 0.05)) / 0.05, 0.0, 1.0);
        n = axis + radial * k * 1.4;
    } else {
        // The side's top rounds over.
        float k = clamp((along / scale + 0.5 - (kStudTop - 0.04)) / 0.04, 0.0, 1.0);
        n = radial + axis * k * 1.2;
    }
    vec4 clip = uProjection * vec4(hit, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
    fragColor = vec4(Shade(vColor.rgb, normalize(n), -rd, 0.0), vColor.a);
}
)";
const char* const kBrickStudFragment = kBrickStudFragmentSource.c_str();

// Each quad brings its matrix as four column vectors, in the order mat4 expects. The normal is the
// negated third column, which suits a shape lying in its own xy plane as long as the matrix does
// not skew it. Its length may differ from 1; the fragment shader normalizes it.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModelView0;
layout(location = 2) in vec4 aModelView1;
layout(location = 3) in vec4 aModelView2;
layout(location = 4) in vec4 aModelView3;
layout(location = 5) in vec4 aColor;
uniform mat4 uProjection;
out vec3 vViewPos;
flat out vec3 vNormal;
flat out vec4 vColor;
void main() {
    mat4 modelView = mat4(aModelView0, aModelView1, aModelView2, aModelView3);
    vec4 viewPos = modelView * vec4(aPosition, 1.0);
    vNormal = mat3(modelView) * vec3(0.0, 0.0, -1.0);
    vViewPos = viewPos.xyz;
    vColor = aColor;
    gl_Position = uProjection * viewPos;
}
)";

// The normal has to be turned before Shade. From behind, dot(n, v) would be negative, the rim term
// would clamp to 1 and the whole quad would take the full edge glow. The view vector is normalized
// per pixel, since interpolation changes its length.
const std::string kQuadFragmentSource = std::string(R"(#version 300 es
precision highp float;
in vec3 vViewPos;
flat in vec3 vNormal;
flat in vec4 vColor;
out vec4 fragColor;
)") + MOSAIC_LIGHTING + R"(
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(-vViewPos);
    if (dot(n, v) < 0.0) n = -n;   // quads are two-sided
    fragColor = vec4(Shade(vColor.rgb, n, v, 0.0), vColor.a);
}
)";
const char* const kQuadFragment = kQuadFragmentSource.c_str();

// The offset is added after the view transform, so a particle always faces the screen and uView
// does not scale its size. Confetti is squeezed in height before it is turned, which keeps the
// squeeze on the paper's own axis: with size 2, aShape.z 0.5 and no turn, corner (1, 1) lands at
// (1, 0.5) from the centre. vUv keeps the unturned corner, so the pattern turns with the shape.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
flat out vec4 vColor;
flat out float vKind;
void main() {
    vec3 c = (uView * vec4(aPositionSize.xyz, 1.0)).xyz;
    float s = aPositionSize.w;
    float cs = cos(aShape.x), sn = sin(aShape.x);
    vec2 corner = aCorner * vec2(1.0, aShape.y > 0.5 ? aShape.z : 1.0);
    vec2 turned = vec2(corner.x * cs - corner.y * sn, corner.x * sn + corner.y * cs);
    vUv = aCorner;
    vColor = aColor;
    vKind = aShape.y;
    gl_Position = uProjection * vec4(c + vec3(turned * s * 0.5, 0.0), 1.0);
}
)";

// The product p.x * p.y is zero on the axes and grows quickly between them, which forms the four
// points: star is 0.55 at (0.5, 0) but 0 at (0.35, 0.35), where only the squared glow of about
// 0.06 remains. The colour goes up to 60% towards white where the star is strongest. Nearly clear
// pixels are discarded.
const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
flat in float vKind;
out vec4 fragColor;
void main() {
    if (vKind > 0.5) {
        // Confetti: a flat paper rectangle with a little shading across it.
        fragColor = vec4(vColor.rgb * (0.85 + 0.15 * vUv.x), vColor.a);
        return;
    }
    // A sparkle: a four-pointed star over a soft glow.
    vec2 p = abs(vUv);
    float star = max(0.0, 1.0 - (p.x * p.y * 24.0 + length(p) * 0.9));
    float glow = clamp(1.0 - length(vUv), 0.0, 1.0) * 0.5;
    float a = clamp(star + glow * glow, 0.0, 1.0) * vColor.a;
    if (a < 0.01) discard;
    fragColor = vec4(mix(vColor.rgb, vec3(1.0), star * 0.6), a);
}
)";

// Maps canvas units to clip space: on a canvas 540 wide, x = 270 becomes 0. There is no flip, so y
// = 0 is clip space's -1. Colour is interpolated and may vary across a shape, but half size and
// parameters are flat and must be equal on all its vertices.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec4 aParams;   // radius, border, fill, softness
uniform vec2 uCanvasSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vParams = aParams;
    gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fill value picks the branch: about 1 is distance-field text, above 1.5 multiplies in the
// texture, and the rest is plain colour. RoundBox is negative inside: for half size (50, 20) and
// radius 8, the point (50, 0) gives 8 + 0 - 8 = 0, exactly on the edge. A border keeps only the
// band from -border to 0. A half size of 0 skips the rounding and leaves full coverage. In text, a
// radius of 0.2 moves the threshold from 0.5 to 0.4, which thickens the glyph. The discard limit
// is about one step of an 8-bit alpha.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float radius = vParams.x, border = vParams.y, fill = vParams.z, softness = vParams.w;
    if (fill > 0.5 && fill < 1.5) {
        // Text from the distance-field atlas; radius pushes the edge outwards (outline, shadow).
        float field = texture(uTexture, vUv).r;
        float edge = 0.5 - radius * 0.5;
        float aa = max(fwidth(field) * 0.7, 1e-3) + softness;
        float a = smoothstep(edge - aa, edge + aa, field);
        fragColor = vec4(vColor.rgb, vColor.a * a);
        if (fragColor.a < 0.004) discard;
        return;
    }
    float coverage = 1.0;
    if (vHalfSize.x > 0.0 && vHalfSize.y > 0.0) {
        float d = RoundBox(vLocal, vHalfSize, radius);
        float aa = max(fwidth(d), 1e-3) * 0.5 + softness * 0.5;
        coverage = 1.0 - smoothstep(-aa, aa, d);
        if (border > 0.0) coverage *= smoothstep(-aa, aa, d + border);
    }
    vec4 color = vColor;
    if (fill > 1.5) color *= texture(uTexture, vUv);
    color.a *= coverage;
    if (color.a < 0.004) discard;
    fragColor = color;
}
)";

// One triangle that covers the whole frame, from the vertex's number alone.
const char* const kEdgeFilterVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Where the brightness jumps between a pixel's diagonal neighbours, the edge's direction is taken from
// their differences and the pixel becomes the mean of taps along that edge (two near, and two further out
// when they stay within the neighbourhood's range, so thin lines are not washed out). Flat pixels, most of
// the frame, leave after five taps.
const char* const kEdgeFilterFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uView;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec3 centre = texture(uView, uv).rgb;
    float nw = Luma(texture(uView, uv + vec2(-1.0, 1.0) * uTexel).rgb);
    float ne = Luma(texture(uView, uv + vec2(1.0, 1.0) * uTexel).rgb);
    float sw = Luma(texture(uView, uv + vec2(-1.0, -1.0) * uTexel).rgb);
    float se = Luma(texture(uView, uv + vec2(1.0, -1.0) * uTexel).rgb);
    float m = Luma(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 dir = vec2((sw + se) - (nw + ne), (ne + se) - (nw + sw));   // across the brightness slope
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 near = 0.5 * (texture(uView, uv - dir / 6.0).rgb + texture(uView, uv + dir / 6.0).rgb);
    vec3 far = near * 0.5 + 0.25 * (texture(uView, uv - dir * 0.5).rgb + texture(uView, uv + dir * 0.5).rgb);
    float l = Luma(far);
    fragColor = vec4(l < lo || l > hi ? near : far, 1.0);
}
)";

}  // namespace engine::shaders
