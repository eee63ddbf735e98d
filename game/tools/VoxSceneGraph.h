// The scene graph MagicaVoxel writes since 0.99: transform nodes (nTRN: a translation and a rotation, a layer,
// one child), groups (nGRP: children) and shapes (nSHP: models), with layers (LAYR) that can be hidden. Composing
// it places every shown instance of every model in one voxel space, as the editor shows the scene. Node ids,
// child lists and model ids come from the file, so each is checked, cycles are refused and depth is capped.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// A turn of the axes, column-major, entries -1, 0 or 1.
using VoxMat3 = glm::mat<3, 3, int, glm::defaultp>;

// One key/value dictionary of a chunk, and the reader of the chunks' little-endian fields.
using VoxDict = std::map<std::string, std::string>;

class VoxReader {
  public:
    VoxReader(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end);
    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    std::uint64_t remaining() const { return end_ - pos_; }
    std::int32_t I32();
    std::string String();
    VoxDict Dict();

  private:
    bool Need(std::uint64_t n);
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_, end_;
    bool ok_ = true;
};

class VoxSceneGraph {
  public:
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxNodes = 65536;

    struct Placement {
        int model = 0;
        VoxMat3 rotation{1};  // column-major, entries -1, 0 or 1
        glm::ivec3 translation{0};
    };

    // Each returns false with `error` set when the chunk's content does not read as one.
    bool ReadTransform(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end, std::string& error);
    bool ReadGroup(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end, std::string& error);
    bool ReadShape(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end, std::string& error);
    bool ReadLayer(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end, std::string& error);

    bool empty() const { return nodes_.empty(); }
    // Every shown model instance from the root (node 0), nothing hidden by its node or its layer; nothing and
    // `error` set for a graph that points at missing nodes or models, loops, or nests deeper than kMaxDepth.
    std::optional<std::vector<Placement>> Compose(int modelCount, std::string& error) const;
    int hiddenInstances() const { return hidden_; }

    // MagicaVoxel's rotation byte: rows' non-zero columns in bits 0-1 and 2-3, the rows' signs in bits 4-6.
    static std::optional<VoxMat3> Rotation(std::uint8_t bits);

  private:
    struct Node {
        enum class Kind { Transform, Group, Shape } kind = Kind::Group;
        bool hidden = false;
        int layer = -1;
        VoxMat3 rotation{1};
        glm::ivec3 translation{0};
        std::vector<int> children;  // node ids, or model ids for a shape
    };
    bool Add(int id, Node node, std::string& error);
    bool Walk(int id, const VoxMat3& r, const glm::ivec3& t, int depth, std::vector<int>& path,
              int modelCount, std::vector<Placement>& out, std::string& error) const;

    std::map<int, Node> nodes_;
    std::map<int, bool> layerHidden_;
    mutable int hidden_ = 0;
};

}  // namespace game
