// What a brick batch hands to the GPU: only faces turned towards the eye and not against a neighbour, studs
// not inside the brick above, no buried brick, nearest first; and corners that reach over the gap.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/BrickDrawList.h"
#include "engine/render/BrickVertices.h"

using namespace engine;

namespace {

MeshInstance BrickAt(glm::vec3 position, float scale = 1.0f) {
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(scale));
    return {{m[0], m[1], m[2], m[3]}, glm::vec4(1.0f)};
}

// The eye 10 in front of the origin (at -Z), a little above and to the right, looking along +Z: it sees
// the bricks' -Z, +Y and +X faces.
glm::mat4 View() {
    return glm::translate(glm::mat4(1.0f), glm::vec3(-2.0f, -3.0f, 10.0f));
}

std::vector<uint32_t> PartsOf(const BrickDrawList& list, uint32_t record) {
    std::vector<uint32_t> parts;
    for (uint32_t q : list.quads())
        if (q >> 3 == record) parts.push_back(q & 7);
    return parts;
}

constexpr uint32_t kPosX = 0, kNegX = 1, kPosY = 2, kNegZ = 5;

TEST(BrickDrawListTest, SendsOnlyTheFacesAndStudsThatCanShow) {
    // A column of two bricks beside a third: (0,0,0) under (0,1,0), and (1,0,0) to the right.
    BrickDrawList list;
    list.Build({BrickAt({0, 0, 0}), BrickAt({0, 1, 0}), BrickAt({1, 0, 0})}, View(), false);
    ASSERT_EQ(list.records().size(), 3u);
    // Records are nearest first; find each brick by its place in view space.
    const auto recordAt = [&](glm::vec3 p) {
        const glm::vec3 v(View() * glm::vec4(p, 1.0f));
        for (uint32_t k = 0; k < list.records().size(); ++k)
            if (glm::distance(glm::vec3(list.records()[k].modelView[3]), v) < 1e-4f) return k;
        return ~0u;
    };
    const uint32_t bottom = recordAt({0, 0, 0}), top = recordAt({0, 1, 0}), right = recordAt({1, 0, 0});
    // The bottom brick: its top is under a brick and its right against one; only its front shows.
    EXPECT_EQ(PartsOf(list, bottom), (std::vector<uint32_t>{kNegZ}));
    EXPECT_EQ(PartsOf(list, top), (std::vector<uint32_t>{kPosX, kPosY, kNegZ, BrickDrawList::kStud}));
    EXPECT_EQ(PartsOf(list, right), (std::vector<uint32_t>{kPosX, kPosY, kNegZ, BrickDrawList::kStud}));
    // The faces come first, then the studs.
    const std::size_t faces = list.faceCount();
    for (std::size_t q = 0; q < list.quads().size(); ++q)
        EXPECT_EQ((list.quads()[q] & 7) == BrickDrawList::kStud, q >= faces) << q;
    for (std::size_t k = 1; k < list.records().size(); ++k)
        EXPECT_LE(list.records()[k - 1].modelView[3].z, list.records()[k].modelView[3].z);

    // Seen through, a transparent batch hides nothing behind a neighbour; turned-away faces still go.
    list.Build({BrickAt({0, 0, 0}), BrickAt({1, 0, 0})}, View(), true);
    for (uint32_t k = 0; k < 2; ++k)
        EXPECT_EQ(PartsOf(list, k), (std::vector<uint32_t>{kPosX, kPosY, kNegZ, BrickDrawList::kStud}));
    // From the left, the left face shows and the right one does not.
    list.Build({BrickAt({0, 0, 0})}, glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, 0.0f, 10.0f)), false);
    EXPECT_EQ(PartsOf(list, 0), (std::vector<uint32_t>{kNegX, kNegZ, BrickDrawList::kStud}));
}

TEST(BrickDrawListTest, BuriedBrickIsNotSentAndCornersReachTheNeighbour) {
    // 3 x 3 x 3 bricks of 0.49 on a 0.5 grid: the middle one is buried.
    std::vector<MeshInstance> bricks;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 3; ++z) bricks.push_back(BrickAt(glm::vec3(x, y, z) * 0.5f, 0.49f));
    BrickDrawList list;
    list.Build(bricks, View(), false);
    EXPECT_EQ(list.records().size(), 26u);
    // Only the three faces turned to the eye of the block's shell: nine squares each, and nine studs.
    EXPECT_EQ(list.faceCount(), 27u);
    EXPECT_EQ(list.quads().size() - list.faceCount(), 9u);

    // Each front face corner lies on the block's outline or half way to the next brick, in view space.
    BrickVertices vertices;
    vertices.Build(list);
    ASSERT_EQ(vertices.faces().size(), 27u * 4);
    EXPECT_EQ(vertices.studs().size(), 9u * 3);
    const glm::mat4 toWorld = glm::inverse(View());
    for (const FaceVertex& v : vertices.faces()) {
        const glm::vec3 p(toWorld * glm::vec4(glm::vec3(v.positionAlpha), 1.0f));
        for (int a = 0; a < 3; ++a) {
            // Outer edges sit 0.245 out from the outer centres; inner ones on the midlines between centres.
            const bool midline = std::abs(p[a] - 0.25f) < 1e-3f || std::abs(p[a] - 0.75f) < 1e-3f;
            const bool outline = std::abs(p[a] + 0.245f) < 1e-3f || std::abs(p[a] - 1.245f) < 1e-3f;
            EXPECT_TRUE(midline || outline) << a << ": " << p.x << "," << p.y << "," << p.z;
        }
    }
}

}  // namespace
