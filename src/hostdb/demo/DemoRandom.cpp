/*
 * Expands one 64-bit seed into four state words and steps them with shifts, rotations and xors;
 * the ranged integers, fractions and coin flips are drawn from that single step. Each draw changes
 * the state, so the order of calls is part of the result.
 */
#include "hostdb/demo/DemoRandom.h"

namespace hostdb::demo {

namespace {

std::uint64_t splitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotateLeft(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

DemoRandom::DemoRandom(std::uint64_t seed)
{
    for (auto& word : state_)
        word = splitMix(seed);
}

DemoRandom DemoRandom::derived(std::uint64_t seed, std::initializer_list<std::uint64_t> tags)
{
    std::uint64_t mixed = seed;
    for (std::uint64_t tag : tags) {
        // Each round starts from the mix of the earlier tags, so the order of the tags counts as
        // well as their values.
        std::uint64_t x = mixed ^ (tag * 0xD1B54A32D192ED03ULL);
        mixed = splitMix(x);
    }
    return DemoRandom(mixed);
}

std::uint64_t DemoRandom::next()
{
    const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 45);
    return result;
}

int DemoRandom::between(int low, int high)
{
    // Widening before the subtraction keeps even the full int range from overflowing. For
    // between(3, 7) the span is 5, so x % 5 gives 0 to 4 above 3.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x = next();
    while (x >= limit)
        x = next();
    return static_cast<int>(low + static_cast<std::int64_t>(x % span));
}

double DemoRandom::unit()
{
    // The upper 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

bool DemoRandom::chance(double probability)
{
    return unit() < probability;
}

} // namespace hostdb::demo
