// How the C library hands memory back to the system, set once when a program starts, before anything is
// allocated that matters.
#pragma once
#include <cstddef>

namespace engine {

class MemoryPolicy {
public:
    // Blocks of this size or more get pages of their own, which go back to the system when freed.
    static constexpr std::size_t kOwnPagesFrom = 128 * 1024;

    // glibc raises its own-pages size to the largest block freed so far (up to 32 MiB), and after the first
    // large sound or picture decode every later picture, texture and parse buffer comes from the shared heap,
    // whose freed holes stay resident: the game streams pictures in and out, so it keeps the size fixed.
    // Elsewhere it does nothing. False when the C library refused the setting.
    static bool Apply();
};

}  // namespace engine
