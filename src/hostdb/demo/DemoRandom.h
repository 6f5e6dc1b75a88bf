#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace hostdb::demo {

// A small pseudo-random generator (xoshiro256**) whose streams are the same on every platform
// and standard library, so a seed always gives the same demo database.
class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed);

    // A stream that depends only on the seed and the tags, never on how much of another stream
    // was used: a day keeps its data when more days or lines are generated around it.
    static DemoRandom derived(std::uint64_t seed, std::initializer_list<std::uint64_t> tags);

    std::uint64_t next();
    // Inclusive bounds; low <= high.
    int between(int low, int high);
    double unit(); // in [0, 1)
    bool chance(double probability);

    template <class T>
    const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

    template <class T>
    void shuffle(std::vector<T>& items)
    {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(between(0, i))]);
    }

private:
    std::uint64_t state_[4];
};

} // namespace hostdb::demo
