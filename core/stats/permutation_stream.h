#pragma once

// The random numbers of the permutation tests. Every permutation draws from a generator of
// its own, seeded from the run's seed, the test and the permutation's number, so a test gives
// the same p-value whatever the number of threads and whichever thread runs a permutation.
// The generator is xoshiro256** (Blackman & Vigna 2018) seeded through splitmix64; bounded
// draws use Lemire's (2019) multiply-and-reject, and the shuffle is Fisher-Yates written out
// here: the standard library leaves both the shuffle and its distributions to each
// implementation, which would change the p-values from one compiler to the next.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace brenn::stats {

class PermutationStream {
  public:
    PermutationStream(std::uint64_t seed, std::uint64_t test, std::uint64_t permutation) {
        std::uint64_t x =
            seed ^ (test * 0x9E3779B97F4A7C15ULL) ^ ((permutation + 1) * 0xD1B54A32D192ED03ULL);
        for (std::uint64_t& s : s_)
            s = splitmix(x);
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // Uniform in [0, bound), bound > 0.
    std::uint64_t below(std::uint64_t bound) {
        unsigned __int128 m = static_cast<unsigned __int128>(next()) * bound;
        auto low = static_cast<std::uint64_t>(m);
        if (low < bound) {
            const std::uint64_t threshold = -bound % bound;
            while (low < threshold) {
                m = static_cast<unsigned __int128>(next()) * bound;
                low = static_cast<std::uint64_t>(m);
            }
        }
        return static_cast<std::uint64_t>(m >> 64);
    }

    template <class T>
    void shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[below(i)]);
    }

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t s_[4];
};

}  // namespace brenn::stats
