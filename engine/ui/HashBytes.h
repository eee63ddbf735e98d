// A fast non-cryptographic digest of raw bytes, a word at a time: the renderer compares frames with it to
// skip drawing a picture it has already shown.
#pragma once
#include <cstdint>
#include <cstring>

namespace engine {

constexpr uint64_t kHashSeed = 1469598103934665603ull;

inline uint64_t HashBytes(uint64_t h, const void* data, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 1099511628211ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

}  // namespace engine
