// Every read goes through a cursor that knows how many bytes remain, and sizes are compared in 64 bits, so a
// size near 2^32 cannot wrap round into a small one. Models are read whole before the scene places them.
#include "game/tools/VoxFile.h"

#include <cstring>
#include <fstream>
#include <unordered_map>

#include "game/tools/VoxSceneGraph.h"

namespace game {
namespace {

// Reads a MagicaVoxel file into one voxel model. Read loads the bytes within a size cap, and Parse
// checks the header and walks the chunks under MAIN: SIZE and XYZI pairs become raw models, while
// scene chunks go to a VoxSceneGraph. Once all chunks are read, the scene's placements, or a
// single default one, go to Place, which merges the models into one grid. The first problem ends
// the parse with a message in `error`. This cursor never checks by itself, so whoever reads or
// skips must know that enough bytes remain.
class Cursor {
  public:
    // Needs begin <= end <= bytes.size(); otherwise remaining(), being unsigned, would wrap to a
    // huge number.
    Cursor(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end)
        : bytes_(bytes), pos_(begin), end_(end) {}
    std::size_t pos() const { return pos_; }
    std::size_t end() const { return end_; }
    std::uint64_t remaining() const { return end_ - pos_; }
    bool Has(std::uint64_t n) const { return n <= remaining(); }
    std::uint32_t U32() {  // little-endian; the caller has checked Has(4)
        std::uint32_t v = std::uint32_t(bytes_[pos_]) | std::uint32_t(bytes_[pos_ + 1]) << 8 |
                          std::uint32_t(bytes_[pos_ + 2]) << 16 | std::uint32_t(bytes_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    std::uint8_t U8() { return bytes_[pos_++]; }
    std::string Id() {
        std::string id(reinterpret_cast<const char*>(bytes_.data() + pos_), 4);
        pos_ += 4;
        return id;
    }
    void Skip(std::uint64_t n) { pos_ += std::size_t(n); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
    std::size_t end_;
};

// One SIZE and XYZI pair in the model's own coordinates, before the scene moves or turns it.
struct RawModel {
    glm::ivec3 size{0};
    std::vector<VoxModel::Voxel> voxels;
};

// Chunk ids come straight from the file, so anything outside printable ASCII becomes '?' before it
// enters a message.
std::string Printable(const std::string& id) {
    std::string out;
    for (char c : id) out += (c >= 32 && c < 127) ? c : '?';
    return out;
}

std::string At(std::size_t pos) {
    return "at byte " + std::to_string(pos);
}

// The cursor comes by value, so reading here does not move the caller's. Bytes beyond the first 12
// are ignored.
bool ReadSize(Cursor c, std::uint32_t contentSize, RawModel& model, std::string& error) {
    if (contentSize < 12) {
        error = "SIZE chunk " + At(c.pos()) + " holds " + std::to_string(contentSize) + " bytes, not 12";
        return false;
    }
    const std::uint32_t x = c.U32(), y = c.U32(), z = c.U32();
    // Compared while still unsigned, so a side above the int range is refused instead of turning
    // negative in the conversion below.
    for (std::uint32_t side : {x, y, z}) {
        if (side < 1 || side > std::uint32_t(VoxFile::kMaxSide)) {
            error = "SIZE " + std::to_string(x) + " x " + std::to_string(y) + " x " + std::to_string(z) +
                    ": every side must be 1 to " + std::to_string(VoxFile::kMaxSide);
            return false;
        }
    }
    model.size = glm::ivec3(int(x), int(y), int(z));
    return true;
}

// Needs model.size from ReadSize, since every voxel is checked against it. On failure the voxels
// read so far stay in the model, and the caller drops the whole parse.
bool ReadVoxels(Cursor c, std::uint32_t contentSize, RawModel& model, std::string& error) {
    const std::size_t start = c.pos();
    // Must come before the subtraction of 4 below, which would wrap for a shorter chunk.
    if (contentSize < 4) {
        error = "XYZI chunk " + At(start) + " is too short to hold its voxel count";
        return false;
    }
    const std::uint32_t count = c.U32();
    // The cap is tested before reserve, so a false count cannot ask for a huge block of memory.
    if (count > VoxFile::kMaxVoxels) {
        error = "XYZI chunk " + At(start) + " says " + std::to_string(count) + " voxels; at most " +
                std::to_string(VoxFile::kMaxVoxels) + " make a model";
        return false;
    }
    // The count and the chunk's size must agree both ways: a low count would drop voxels without a word.
    if (std::uint64_t(count) * 4 != std::uint64_t(contentSize) - 4) {
        error = "XYZI chunk " + At(start) + " says " + std::to_string(count) + " voxels (" +
                std::to_string(std::uint64_t(count) * 4) + " bytes) but holds " + std::to_string(contentSize - 4);
        return false;
    }
    model.voxels.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        VoxModel::Voxel v;
        v.x = c.U8();
        v.y = c.U8();
        v.z = c.U8();
        v.colour = c.U8();
        // Coordinates count from 0, so one equal to the side is already outside.
        if (v.x >= model.size.x || v.y >= model.size.y || v.z >= model.size.z) {
            error = "voxel " + std::to_string(i) + " at (" + std::to_string(v.x) + ", " + std::to_string(v.y) +
                    ", " + std::to_string(v.z) + ") lies outside the model's SIZE";
            return false;
        }
        if (v.colour == 0) {
            error = "voxel " + std::to_string(i) + " has colour index 0, which means empty";
            return false;
        }
        model.voxels.push_back(v);
    }
    return true;
}

// Keeps only the material's "_type", cut to 16 characters. An id outside 1 to 255 or a material
// without that property is passed over without an error; only a chunk that does not read fails.
bool ReadMaterial(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end, VoxModel& model,
                  std::string& error) {
    VoxReader r(bytes, begin, end);
    const int id = r.I32();
    const VoxDict properties = r.Dict();
    if (!r.ok()) {
        error = "MATL chunk " + At(begin) + " does not read as a material";
        return false;
    }
    auto type = properties.find("_type");
    if (id >= 1 && id <= 255 && type != properties.end()) model.materials[id] = type->second.substr(0, 16);
    return true;
}

// Places every instance in one space, later instances over earlier ones, and moves the whole to start at 0.
bool Place(const std::vector<RawModel>& models, const std::vector<VoxSceneGraph::Placement>& placements,
           VoxModel& out, std::string& error) {
    // It also fixes the width of the packed key below: any coordinate that passes, plus kReach,
    // lies between 1 and 2^21 - 1 and fits 21 bits.
    constexpr int kReach = 1 << 20;  // coordinates beyond this cannot come from a scene within the side cap
    // From packed position to index in `voxels`, so a later voxel can find the one it covers.
    std::unordered_map<std::uint64_t, std::size_t> at;
    std::vector<VoxModel::Voxel> voxels;
    glm::ivec3 lo(kReach), hi(-kReach);
    for (const auto& p : placements) {
        const RawModel& m = models[std::size_t(p.model)];
        // Tested per instance before any of its voxels are placed, and with its full count, even
        // if some would land on voxels already there.
        if (voxels.size() + m.voxels.size() > VoxFile::kMaxSceneVoxels) {
            error = "the scene places more than " + std::to_string(VoxFile::kMaxSceneVoxels) + " voxels";
            return false;
        }
        // As the editor does: a model turns about its centre, the voxel at half its size (rounded down).
        const glm::ivec3 pivot = m.size / 2;
        for (const auto& v : m.voxels) {
            // The pivot is taken off before the turn and not added back, so the translation says
            // where the pivot voxel ends up.
            const glm::ivec3 w = p.translation + p.rotation * (glm::ivec3(v.x, v.y, v.z) - pivot);
            if (glm::any(glm::greaterThanEqual(glm::abs(w), glm::ivec3(kReach)))) {
                error = "the scene places a voxel beyond " + std::to_string(kReach) + " from its centre";
                return false;
            }
            // Three fields of 21 bits side by side, 63 in all, so two different places never share
            // a key. The shift by kReach makes negative coordinates fit.
            const std::uint64_t key = std::uint64_t(w.x + kReach) << 42 | std::uint64_t(w.y + kReach) << 21 |
                                      std::uint64_t(w.z + kReach);
            // emplace leaves an existing entry alone and returns it, so a covered voxel only
            // changes its colour and no place is listed twice.
            auto [it, fresh] = at.emplace(key, voxels.size());
            if (fresh)
                voxels.push_back({w.x, w.y, w.z, v.colour});
            else
                voxels[it->second].colour = v.colour;
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    }
    if (voxels.empty()) {
        error = "the scene shows no voxels (every model is hidden or empty)";
        return false;
    }
    // Both ends are inclusive: from -3 to 4 is 8 voxels.
    const glm::ivec3 size = hi - lo + 1;
    if (glm::any(glm::greaterThan(size, glm::ivec3(VoxFile::kMaxSceneSide)))) {
        error = "the scene spans " + std::to_string(size.x) + " x " + std::to_string(size.y) + " x " +
                std::to_string(size.z) + " voxels; at most " + std::to_string(VoxFile::kMaxSceneSide) + " a side";
        return false;
    }
    // After this every coordinate lies between 0 and size - 1. It has to wait until all instances
    // are placed, as any of them can still lower lo.
    for (auto& v : voxels) {
        v.x -= lo.x;
        v.y -= lo.y;
        v.z -= lo.z;
    }
    out.size = size;
    out.voxels = std::move(voxels);
    out.instances = int(placements.size());
    return true;
}

}  // namespace

// Fills index 1 to 255: 215 colours of a 6 x 6 x 6 cube, then four ramps of 10. Index 0 means
// empty and stays all zero.
std::array<glm::u8vec4, 256> VoxFile::DefaultPalette() {
    std::array<glm::u8vec4, 256> out{};
    const std::uint8_t cube[6] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
    int index = 1;
    // Blue runs fastest: index 1 is white, index 2 is FF FF CC. The test leaves out the cube's
    // last corner, black, so index 215 is 00 00 33.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                if (r < 5 || g < 5 || b < 5) out[std::size_t(index++)] = {cube[r], cube[g], cube[b], 0xFF};
    const std::uint8_t ramp[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    // Red takes 216 to 225, green 226 to 235, blue 236 to 245, and the last round, grey, ends at
    // 255.
    for (int channel = 0; channel < 4; ++channel)
        for (std::uint8_t v : ramp) {
            glm::u8vec4 c{0, 0, 0, 0xFF};
            if (channel == 3)
                c = {v, v, v, 0xFF};
            else
                c[channel] = v;
            out[std::size_t(index++)] = c;
        }
    return out;
}

// Each size is tested against the bytes left before anything is read or skipped, which is what
// lets the cursor do without checks. Chunks are judged in file order, and placing waits until the
// last one, since scene chunks refer to models by number.
std::optional<VoxModel> VoxFile::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
    Cursor file(bytes, 0, bytes.size());
    if (!file.Has(8)) {
        error = "too short for a .vox file (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    const std::string magic = file.Id();
    if (magic != "VOX ") {
        error = "not a MagicaVoxel file: it starts with \"" + Printable(magic) + "\", not \"VOX \"";
        return std::nullopt;
    }
    const std::uint32_t version = file.U32();
    if (version < kFirstVersion || version > kLastVersion) {
        error = "version " + std::to_string(version) + " is not one MagicaVoxel writes (" +
                std::to_string(kFirstVersion) + " to " + std::to_string(kLastVersion) + ")";
        return std::nullopt;
    }
    // A chunk header is 12 bytes: its id, the size of its content and the size of its children.
    if (!file.Has(12)) {
        error = "no MAIN chunk after the header";
        return std::nullopt;
    }
    const std::string mainId = file.Id();
    if (mainId != "MAIN") {
        error = "the first chunk is \"" + Printable(mainId) + "\", not MAIN";
        return std::nullopt;
    }
    // The two reads run in the order written, content first. As 64-bit values their sum cannot
    // wrap.
    const std::uint64_t mainContent = file.U32(), mainChildren = file.U32();
    if (!file.Has(mainContent + mainChildren)) {
        error = "MAIN says it holds " + std::to_string(mainContent + mainChildren) + " bytes; the file has " +
                std::to_string(file.remaining()) + " left";
        return std::nullopt;
    }
    file.Skip(mainContent);

    VoxModel model;
    // Set first so that an RGBA chunk, wherever it comes, overwrites it.
    model.palette = DefaultPalette();
    std::vector<RawModel> models;
    VoxSceneGraph scene;
    bool pendingSize = false;  // a SIZE still waiting for its XYZI
    // Ends where MAIN's children end, so anything after them in the file is not looked at.
    Cursor c(bytes, file.pos(), file.pos() + std::size_t(mainChildren));
    while (c.remaining() > 0) {
        const std::size_t at = c.pos();
        if (!c.Has(12)) {
            error = "a chunk header " + At(at) + " is cut short";
            return std::nullopt;
        }
        const std::string id = c.Id();
        const std::uint32_t contentSize = c.U32(), childrenSize = c.U32();
        if (!c.Has(std::uint64_t(contentSize) + childrenSize)) {
            error = "chunk \"" + Printable(id) + "\" " + At(at) + " says it holds " +
                    std::to_string(std::uint64_t(contentSize) + childrenSize) + " bytes; only " +
                    std::to_string(c.remaining()) + " remain";
            return std::nullopt;
        }
        // Readers get the bounds of the content alone, so a faulty chunk cannot read into its
        // children or the next chunk.
        const std::size_t begin = c.pos(), end = c.pos() + contentSize;
        Cursor content(bytes, begin, end);
        bool ok = true;
        if (id == "SIZE") {
            if (pendingSize) {
                error = "SIZE chunk " + At(at) + " follows a SIZE without its voxels";
                return std::nullopt;
            }
            // Models are numbered by the order of their SIZE chunks, and Place uses that number as
            // the index.
            models.emplace_back();
            ok = ReadSize(content, contentSize, models.back(), error);
            pendingSize = true;
        } else if (id == "XYZI") {
            if (!pendingSize) {
                error = "XYZI chunk " + At(at) + " comes before its SIZE chunk";
                return std::nullopt;
            }
            ok = ReadVoxels(content, contentSize, models.back(), error);
            pendingSize = false;
        } else if (id == "RGBA") {
            if (contentSize < 1024) {
                error = "RGBA chunk " + At(at) + " holds " + std::to_string(contentSize) + " bytes, not 1024";
                return std::nullopt;
            }
            // Entry i of the chunk is colour index i + 1; its last entry has no index.
            for (std::size_t i = 0; i < 255; ++i) {
                glm::u8vec4 rgba;
                for (int k = 0; k < 4; ++k) rgba[k] = content.U8();
                model.palette[i + 1] = rgba;
            }
            model.hasPalette = true;
        } else if (id == "MATL") {
            ok = ReadMaterial(bytes, begin, end, model, error);
        } else if (id == "nTRN") {
            ok = scene.ReadTransform(bytes, begin, end, error);
        } else if (id == "nGRP") {
            ok = scene.ReadGroup(bytes, begin, end, error);
        } else if (id == "nSHP") {
            ok = scene.ReadShape(bytes, begin, end, error);
        } else if (id == "LAYR") {
            ok = scene.ReadLayer(bytes, begin, end, error);
        }
        // A chunk with an id not handled above leaves ok true and is simply skipped.
        if (!ok) return std::nullopt;
        // Moves on by the sizes in the header, however much the reader took. Nested chunks are
        // jumped over unread.
        c.Skip(std::uint64_t(contentSize) + childrenSize);
    }
    if (models.empty() || pendingSize) {
        error = "the file holds no model (no SIZE and XYZI chunks)";
        return std::nullopt;
    }
    model.models = int(models.size());
    // Without scene chunks only the first model is shown. Half its size as translation cancels the
    // pivot in Place: for a side of 5 both are 2, so voxel 0 stays at 0.
    std::vector<VoxSceneGraph::Placement> placements = {{0, VoxMat3(1), models[0].size / 2}};
    if (!scene.empty()) {
        auto composed = scene.Compose(model.models, error);
        if (!composed) return std::nullopt;
        // Place indexes `models` with each placement's number without a check, so these must lie
        // within the count given to Compose.
        placements = std::move(*composed);
        model.hiddenInstances = scene.hiddenInstances();
    }
    if (!Place(models, placements, model, error)) return std::nullopt;
    return model;
}

// The size is checked before the buffer is made, so an oversized file costs no memory.
std::optional<VoxModel> VoxFile::Read(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error = file.string() + " is " + std::to_string(size) + " bytes; a model file is at most " +
                std::to_string(kMaxFileBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Fails when the file did not open or gives fewer bytes than its size promised. An empty file
    // that opens gets through and is refused by Parse as too short.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return Parse(bytes, error);
}

}  // namespace game
