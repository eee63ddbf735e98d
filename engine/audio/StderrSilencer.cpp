// POSIX descriptors: the backends write to descriptor 2 directly, past any C++ stream.
#include "engine/audio/StderrSilencer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

StderrSilencer::StderrSilencer() {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
}

StderrSilencer::~StderrSilencer() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace engine
