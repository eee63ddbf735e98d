// Every read goes through a cursor that knows how many bytes remain, and sizes are compared in 64 bits, so a
// size near 2^32 cannot wrap round into a small one.
#include "game/tools/VoxFile.h"

#include <cstring>
#include <fstream>

namespace game {
namespace {

class Cursor {
  public:
    Cursor(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end)
        : bytes_(bytes), pos_(begin), end_(end) {}
    std::size_t pos() const { return pos_; }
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

std::string Printable(const std::string& id) {
    std::string out;
    for (char c : id) out += (c >= 32 && c < 127) ? c : '?';
    return out;
}

std::string At(std::size_t pos) {
    return "at byte " + std::to_string(pos);
}

bool ReadSize(Cursor c, std::uint32_t contentSize, VoxModel& model, std::string& error) {
    if (contentSize < 12) {
        error = "SIZE chunk " + At(c.pos()) + " holds " + std::to_string(contentSize) + " bytes, not 12";
        return false;
    }
    const std::uint32_t x = c.U32(), y = c.U32(), z = c.U32();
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

bool ReadVoxels(Cursor c, std::uint32_t contentSize, VoxModel& model, std::string& error) {
    const std::size_t start = c.pos();
    if (contentSize < 4) {
        error = "XYZI chunk " + At(start) + " is too short to hold its voxel count";
        return false;
    }
    const std::uint32_t count = c.U32();
    if (count > VoxFile::kMaxVoxels) {
        error = "XYZI chunk " + At(start) + " says " + std::to_string(count) + " voxels; at most " +
                std::to_string(VoxFile::kMaxVoxels) + " make a model";
        return false;
    }
    // The chunk is its count and exactly that many voxels: a count that disagrees either way would drop
    // voxels without a word or read past them.
    if (std::uint64_t(count) * 4 != std::uint64_t(contentSize) - 4) {
        error = "XYZI chunk " + At(start) + " says " + std::to_string(count) + " voxels (" +
                std::to_string(std::uint64_t(count) * 4) + " bytes) but holds " +
                std::to_string(contentSize - 4) + " bytes of voxels";
        return false;
    }
    model.voxels.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        VoxModel::Voxel v;
        v.x = c.U8();
        v.y = c.U8();
        v.z = c.U8();
        v.colour = c.U8();
        if (v.x >= model.size.x || v.y >= model.size.y || v.z >= model.size.z) {
            error = "voxel " + std::to_string(i) + " at (" + std::to_string(v.x) + ", " +
                    std::to_string(v.y) + ", " + std::to_string(v.z) + ") lies outside the model's SIZE";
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

}  // namespace

std::array<glm::u8vec4, 256> VoxFile::DefaultPalette() {
    std::array<glm::u8vec4, 256> out{};
    const std::uint8_t cube[6] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
    int index = 1;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                if (r < 5 || g < 5 || b < 5) out[std::size_t(index++)] = {cube[r], cube[g], cube[b], 0xFF};
    const std::uint8_t ramp[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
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
    // The chunks read here are the same in every version MagicaVoxel has written (150 and later).
    if (const std::uint32_t version = file.U32(); version < kMinVersion) {
        error = "version " + std::to_string(version) + " is not a MagicaVoxel version (" +
                std::to_string(kMinVersion) + " or later)";
        return std::nullopt;
    }
    if (!file.Has(12)) {
        error = "no MAIN chunk after the header";
        return std::nullopt;
    }
    const std::string mainId = file.Id();
    if (mainId != "MAIN") {
        error = "the first chunk is \"" + Printable(mainId) + "\", not MAIN";
        return std::nullopt;
    }
    const std::uint64_t mainContent = file.U32(), mainChildren = file.U32();
    if (!file.Has(mainContent + mainChildren)) {
        error = "MAIN says it holds " + std::to_string(mainContent + mainChildren) + " bytes; the file has " +
                std::to_string(file.remaining()) + " left";
        return std::nullopt;
    }
    file.Skip(mainContent);

    VoxModel model;
    model.palette = DefaultPalette();
    bool haveSize = false, haveVoxels = false;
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
        Cursor content(bytes, c.pos(), c.pos() + contentSize);
        if (id == "SIZE") {
            ++model.models;
            if (!haveSize && !ReadSize(content, contentSize, model, error)) return std::nullopt;
            haveSize = true;
        } else if (id == "XYZI") {
            if (!haveSize) {
                error = "XYZI chunk " + At(at) + " comes before any SIZE chunk";
                return std::nullopt;
            }
            if (!haveVoxels && !ReadVoxels(content, contentSize, model, error)) return std::nullopt;
            haveVoxels = true;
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
        }
        c.Skip(std::uint64_t(contentSize) + childrenSize);
    }
    if (!haveSize || !haveVoxels) {
        error = "the file holds no model (no SIZE and XYZI chunks)";
        return std::nullopt;
    }
    if (model.voxels.empty()) {
        error = "the model has no voxels";
        return std::nullopt;
    }
    return model;
}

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
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return Parse(bytes, error);
}

}  // namespace game
