#pragma once
// The engine's seeded random numbers. One global stream (what game code draws from) that a
// headless run seeds for reproducible races; the generator is our own, so the same seed gives
// the same numbers on every machine and compiler.
#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    /// Uniform in [0, 1] (both ends included, as `value` promises).
    float Value();
    /// Uniform integer in [minInclusive, maxExclusive); returns min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    uint64_t s_[4];
};

class Random {
public:
    static void InitState(uint64_t seed);
    static float value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static RandomStream& Stream();
};

}  // namespace engine
