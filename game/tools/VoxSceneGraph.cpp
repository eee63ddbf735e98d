// Sizes are checked against the chunk before anything is read or allocated; a bad field fails the whole file,
// since a scene read half-way would place models wrongly without a word.
#include "game/tools/VoxSceneGraph.h"

#include <algorithm>
#include <sstream>

namespace game {

// Reads scene graph chunks and works out where each shown model stands. ReadTransform, ReadGroup,
// ReadShape and ReadLayer take their fields through a VoxReader bounded to one chunk and store
// them in nodes_ and layerHidden_. Compose then walks the nodes from node 0 down and returns the
// placements. Nodes refer to each other by id and the links are resolved only in that walk, so
// chunks may come in any order but must be read before Compose is called.
VoxReader::VoxReader(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end)
    : bytes_(bytes), pos_(begin), end_(end) {}

// A failure sticks: once ok_ is false, later reads fail too and return zero or empty values.
// Callers can therefore read several fields in a row and check ok() once, but must do so before
// trusting a zero.
bool VoxReader::Need(std::uint64_t n) {
    if (ok_ && n <= remaining()) return true;
    ok_ = false;
    return false;
}

std::int32_t VoxReader::I32() {
    if (!Need(4)) return 0;
    // Puts the bytes together lowest first, whatever the machine's own order: 2C 01 00 00 gives
    // 300 and FF FF FF FF gives -1.
    const std::uint32_t v = std::uint32_t(bytes_[pos_]) | std::uint32_t(bytes_[pos_ + 1]) << 8 |
                            std::uint32_t(bytes_[pos_ + 2]) << 16 | std::uint32_t(bytes_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<std::int32_t>(v);
}

std::string VoxReader::String() {
    const std::int32_t n = I32();
    // The sign is tested before the cast, which would turn a negative length into a huge one. If
    // the length itself could not be read, n is 0 and Need still refuses, as the reader has
    // already failed.
    if (n < 0 || !Need(std::uint64_t(n))) {
        ok_ = false;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), std::size_t(n));
    pos_ += std::size_t(n);
    return s;
}

VoxDict VoxReader::Dict() {
    VoxDict out;
    const std::int32_t n = I32();
    // Each pair takes at least its two length fields, so a count the chunk cannot back is refused unread.
    if (n < 0 || !Need(std::uint64_t(n) * 8)) {
        ok_ = false;
        return out;
    }
    for (std::int32_t i = 0; i < n && ok_; ++i) {
        std::string key = String();
        std::string value = String();
        // A key given twice keeps its last value. After a failed read the dictionary may hold a
        // half-read pair, so it counts only if ok() is still true.
        out[std::move(key)] = std::move(value);
    }
    return out;
}

// Each matrix row has a single entry of 1 or -1. Bits 0-1 give its column in row 0, bits 2-3 in
// row 1, row 2 takes the column left over, and bits 4-6 are the signs. The value 4 gives columns
// 0, 1, 2 and is the identity; 33 gives columns 1, 0, 2 with row 1 negative, so (x, y, z) becomes
// (y, -x, z). Signs are taken as they come, so mirrored axes pass too.
std::optional<VoxMat3> VoxSceneGraph::Rotation(std::uint8_t bits) {
    const int first = bits & 3, second = (bits >> 2) & 3;
    // Column 3 does not exist, and two rows sharing a column would flatten the model. With both
    // ruled out, 3 - first - second is the one column not yet used.
    if (first > 2 || second > 2 || first == second) return std::nullopt;
    const int columns[3] = {first, second, 3 - first - second};
    VoxMat3 m(0);
    for (int row = 0; row < 3; ++row) m[columns[row]][row] = (bits >> (4 + row)) & 1 ? -1 : 1;
    return m;
}

// Ids must be unique because children are found by id alone; a second node would make the links
// ambiguous.
bool VoxSceneGraph::Add(int id, Node node, std::string& error) {
    if (id < 0 || nodes_.count(id)) {
        error = "scene node " + std::to_string(id) + (id < 0 ? " has a negative id" : " is given twice");
        return false;
    }
    if (nodes_.size() >= kMaxNodes) {
        error = "the scene has more than " + std::to_string(kMaxNodes) + " nodes";
        return false;
    }
    nodes_.emplace(id, std::move(node));
    return true;
}

bool VoxSceneGraph::ReadTransform(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end,
                                  std::string& error) {
    VoxReader r(bytes, begin, end);
    Node node;
    node.kind = Node::Kind::Transform;
    const int id = r.I32();
    const VoxDict attributes = r.Dict();
    const int child = r.I32();
    r.I32();  // reserved
    node.layer = r.I32();
    const int frames = r.I32();
    // A field cut off by the chunk's end reads as 0, so this one check covers all the fields
    // above.
    if (!r.ok() || frames < 1) {
        error = "nTRN chunk at byte " + std::to_string(begin) + " does not read as a transform node";
        return false;
    }
    const VoxDict frame = r.Dict();  // the first frame is the scene as the editor shows it
    // Later frames are read only to prove the chunk holds them. A false frame count cannot keep
    // the loop going, since each dictionary uses at least four bytes or fails.
    for (int f = 1; f < frames && r.ok(); ++f) r.Dict();
    if (!r.ok()) {
        error = "nTRN chunk at byte " + std::to_string(begin) + " is cut inside its frames";
        return false;
    }
    node.hidden = attributes.count("_hidden") && attributes.at("_hidden") == "1";
    node.children = {child};
    if (auto t = frame.find("_t"); t != frame.end()) {
        std::istringstream in(t->second);
        if (!(in >> node.translation.x >> node.translation.y >> node.translation.z)) {
            error = "nTRN node " + std::to_string(id) + " has a translation that is not three numbers";
            return false;
        }
    }
    if (auto rot = frame.find("_r"); rot != frame.end()) {
        int bitsValue = -1;
        std::istringstream in(rot->second);
        in >> bitsValue;
        // Seven bits are in use, hence the limit of 128. Text that is not a number is refused too:
        // letters make the stream store 0, which puts rows 0 and 1 in the same column, and blank
        // text leaves the -1.
        auto m = bitsValue >= 0 && bitsValue < 128 ? Rotation(std::uint8_t(bitsValue)) : std::nullopt;
        if (!m) {
            error = "nTRN node " + std::to_string(id) + " has the rotation \"" + rot->second.substr(0, 8) +
                    "\", which is no turn of the axes";
            return false;
        }
        node.rotation = *m;
    }
    return Add(id, std::move(node), error);
}

bool VoxSceneGraph::ReadGroup(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end,
                              std::string& error) {
    VoxReader r(bytes, begin, end);
    Node node;
    const int id = r.I32();
    r.Dict();  // a group is shown or hidden through the transform above it
    const int count = r.I32();
    // With four bytes per child checked here, the reads in the loop below cannot fail and need no
    // check of their own.
    if (!r.ok() || count < 0 || std::uint64_t(count) * 4 > r.remaining()) {
        error = "nGRP chunk at byte " + std::to_string(begin) + " does not read as a group";
        return false;
    }
    for (int i = 0; i < count; ++i) node.children.push_back(r.I32());
    return Add(id, std::move(node), error);
}

bool VoxSceneGraph::ReadShape(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end,
                              std::string& error) {
    VoxReader r(bytes, begin, end);
    Node node;
    node.kind = Node::Kind::Shape;
    const int id = r.I32();
    r.Dict();
    const int count = r.I32();
    // A model takes at least eight bytes, its index and the count of its dictionary. The
    // dictionaries vary in length, so unlike in a group the loop can still run out and is checked
    // again afterwards.
    if (!r.ok() || count < 0 || std::uint64_t(count) * 8 > r.remaining()) {
        error = "nSHP chunk at byte " + std::to_string(begin) + " does not read as a shape";
        return false;
    }
    for (int i = 0; i < count && r.ok(); ++i) {
        // In a shape the children are model indices, not node ids; Walk tells them apart by the
        // node's kind.
        node.children.push_back(r.I32());
        r.Dict();
    }
    if (!r.ok()) {
        error = "nSHP chunk at byte " + std::to_string(begin) + " is cut inside its models";
        return false;
    }
    return Add(id, std::move(node), error);
}

bool VoxSceneGraph::ReadLayer(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end,
                              std::string& error) {
    VoxReader r(bytes, begin, end);
    const int id = r.I32();
    const VoxDict attributes = r.Dict();
    if (!r.ok()) {
        error = "LAYR chunk at byte " + std::to_string(begin) + " does not read as a layer";
        return false;
    }
    // Unlike a node, a layer given twice is no error and the last one counts. A layer with no
    // entry here is treated as shown by Walk.
    layerHidden_[id] = attributes.count("_hidden") && attributes.at("_hidden") == "1";
    return true;
}

std::optional<std::vector<VoxSceneGraph::Placement>> VoxSceneGraph::Compose(int modelCount,
                                                                           std::string& error) const {
    std::vector<Placement> out;
    std::vector<int> path;
    // Reset so that a second call counts the hidden branches afresh rather than adding to the
    // first.
    hidden_ = 0;
    if (!nodes_.count(0)) {
        error = "the scene has no root node 0";
        return std::nullopt;
    }
    if (!Walk(0, VoxMat3(1), glm::ivec3(0), 0, path, modelCount, out, error)) return std::nullopt;
    return out;
}

// Goes depth first, handing down the rotation and translation gathered so far, so placements come
// out in the order of the children lists.
bool VoxSceneGraph::Walk(int id, const VoxMat3& r, const glm::ivec3& t, int depth, std::vector<int>& path,
                         int modelCount, std::vector<Placement>& out, std::string& error) const {
    auto it = nodes_.find(id);
    if (it == nodes_.end()) {
        error = "the scene points at node " + std::to_string(id) + ", which the file does not hold";
        return false;
    }
    // The path holds only the nodes above this one, so a node reached through two parents is
    // placed twice and is not taken for a loop. The depth limit bounds the recursion.
    if (depth > kMaxDepth || std::find(path.begin(), path.end(), id) != path.end()) {
        error = "the scene " + std::string(depth > kMaxDepth ? "nests deeper than " + std::to_string(kMaxDepth)
                                                             : "loops back to node " + std::to_string(id));
        return false;
    }
    const Node& node = it->second;
    path.push_back(id);
    VoxMat3 rotation = r;
    glm::ivec3 translation = t;
    bool ok = true;
    if (node.kind == Node::Kind::Transform) {
        auto layer = layerHidden_.find(node.layer);
        // The whole branch ends here, so nothing below it is placed or checked, and it adds one to
        // the count however many shapes it holds.
        if (node.hidden || (layer != layerHidden_.end() && layer->second)) {
            ++hidden_;
            path.pop_back();
            return true;
        }
        // The node's own offset is turned by the rotation from above, not by its own, which acts
        // on what lies below. With a rotation from above that makes (x, y, z) into (y, -x, z) and
        // a translation of (10, 0, 0), an offset of (2, 0, 0) ends at (10, -2, 0).
        translation = t + r * node.translation;
        rotation = r * node.rotation;
    }
    if (node.kind == Node::Kind::Shape) {
        for (int model : node.children) {
            // Checked here so that each index in the result can be used on the file's models
            // directly.
            if (model < 0 || model >= modelCount) {
                error = "shape node " + std::to_string(id) + " shows model " + std::to_string(model) +
                        "; the file holds " + std::to_string(modelCount);
                ok = false;
                break;
            }
            out.push_back({model, rotation, translation});
        }
    } else {
        for (int child : node.children)
            if (!(ok = Walk(child, rotation, translation, depth + 1, path, modelCount, out, error))) break;
    }
    // Taken off on failure as well as success, so the path is again as the caller left it.
    path.pop_back();
    return ok;
}

}  // namespace game
