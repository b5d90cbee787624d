#pragma once

#include <cmath>
#include <cstdint>

namespace brenn::gen {

// xoshiro256** seeded through splitmix64: fast, and the same numbers for the same seed on every
// machine (the standard library's distributions are not, so none are used).
class Rng {
  public:
    explicit Rng(std::uint64_t seed) {
        for (auto& word : state_)
            word = splitmix(seed);
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, n); n > 0. The tiny modulo bias does not matter for synthetic data.
    std::uint64_t below(std::uint64_t n) { return next() % n; }

    // True with probability per_million / 1,000,000.
    bool chance(std::uint32_t per_million) { return below(1000000) < per_million; }

    // A stream of its own for item `index` of a run seeded with `seed`, so that items can be
    // made in any order and still come out the same.
    static Rng for_item(std::uint64_t seed, std::uint64_t index) {
        std::uint64_t s = seed ^ (0x9e3779b97f4a7c15ULL * (index + 1));
        return Rng(splitmix(s));
    }

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_[4];
};

// A rate as a 16-bit threshold: a call is hit when a 16-bit random value is below it. Four
// calls share one 64-bit draw, which keeps the per-call noise loop cheap.
inline std::uint32_t rate_to_16bit(double rate) {
    if (rate <= 0)
        return 0;
    if (rate >= 1)
        return 65536;
    return static_cast<std::uint32_t>(std::lround(rate * 65536.0));
}

}  // namespace brenn::gen
