// glibc's mallopt; other C libraries have their own rules and are left to them.
#include "engine/platform/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool MemoryPolicy::Apply() {
#if defined(__GLIBC__)
    // Setting the size also fixes the trim threshold, so the top of the heap is returned as well.
    return mallopt(M_MMAP_THRESHOLD, int(kOwnPagesFrom)) == 1;
#else
    return true;
#endif
}

}  // namespace engine
