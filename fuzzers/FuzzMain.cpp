// The libFuzzer entry of one target, chosen when this file is compiled (MOSAIC_FUZZ_TARGET).
#include <cstddef>
#include <cstdint>

#include "fuzzers/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Target target = fuzz::TargetNamed(MOSAIC_FUZZ_TARGET);
    target(data, size);
    return 0;
}
