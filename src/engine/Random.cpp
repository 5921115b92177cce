/*
 * Produces repeatable pseudo-random numbers from a 64-bit seed. Each draw of a float or an integer
 * takes one step of the generator, so the order of calls decides which value each caller gets.
 * Random forwards to one shared stream, which starts from seed 1 and has no lock.
 */
#include "engine/Random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

inline uint64_t Rotl(uint64_t x, int k) {
    // k must lie between 1 and 63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
    // Spreads one seed over four state words; a state of all zeros would yield zeros for ever.
    uint64_t x = seed;
    for (auto& s : s_)
        s = SplitMix(x);
}

// xoshiro256**
uint64_t RandomStream::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float RandomStream::Value() {
    // 24 bits over 2^24 - 1 so both 0 and 1 can come out.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // An empty range uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Computed in 64 bits because the full int range spans 4294967295. Range(-2, 3) has span 5, so
    // remainders 0 to 4 give -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU64() % span));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

RandomStream& Random::Stream() {
    static RandomStream stream(1);
    return stream;
}
void Random::InitState(uint64_t seed) {
    Stream().Seed(seed);
}
float Random::value() {
    return Stream().Value();
}
int Random::Range(int minInclusive, int maxExclusive) {
    return Stream().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Stream().Range(minInclusive, maxInclusive);
}

}  // namespace engine
