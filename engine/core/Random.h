// Seeded random numbers, so that a run with the same seed repeats exactly.
#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    int Range(int minInclusive, int maxExclusive);   // min when the range is empty
    float Range(float minInclusive, float maxInclusive);
    double Value();                                  // in [0, 1)

private:
    uint64_t Next();
    uint64_t state_[4];
};

}  // namespace engine
