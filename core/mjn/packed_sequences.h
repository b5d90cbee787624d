#pragma once

// Sequences of two-state characters packed one bit per character, for the distances and
// medians of the network builder. Characters of equal weight share a run of 64-bit words, so
// that a weighted Hamming distance is one popcount per word and one multiplication per
// weight (Y data sets have a single weight, hence a single run). A median of three sequences
// is the bitwise majority. Cost: ceil(characters / 64) words per sequence (37 words for the
// 2,307 characters of the 1000 Genomes MEGA males).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brenn::mjn {

// The number of bits set in a ^ b over `words` words, and in (a ^ b) & ca & cb. Built for the
// baseline processor and for one with AVX2 (and its popcount instruction); the baseline has
// no popcount instruction and counts bits in a library call several times slower.
std::int64_t differing_bits(const std::uint64_t* a, const std::uint64_t* b, std::size_t words);
std::int64_t differing_called_bits(const std::uint64_t* a, const std::uint64_t* b,
                                   const std::uint64_t* ca, const std::uint64_t* cb,
                                   std::size_t words);

class BitLayout {
  public:
    // One weight per character, in character order.
    explicit BitLayout(const std::vector<int>& weights);

    std::size_t words() const { return words_; }
    std::size_t characters() const { return word_of_.size(); }
    // Where character k lives in a packed sequence.
    std::size_t word_of(std::size_t k) const { return word_of_[k]; }
    std::uint64_t mask_of(std::size_t k) const { return std::uint64_t{1} << bit_of_[k]; }

    std::int64_t distance(const std::uint64_t* a, const std::uint64_t* b) const {
        std::int64_t d = 0;
        for (const Run& r : runs_)
            d += differing_bits(a + r.begin, b + r.begin, r.end - r.begin) * r.weight;
        return d;
    }

    static void median(const std::uint64_t* a, const std::uint64_t* b, const std::uint64_t* c,
                       std::uint64_t* out, std::size_t words) {
        for (std::size_t w = 0; w < words; ++w)
            out[w] = (a[w] & b[w]) | (a[w] & c[w]) | (b[w] & c[w]);
    }

  private:
    struct Run {
        std::size_t begin = 0;  // first word
        std::size_t end = 0;    // one past the last word
        std::int64_t weight = 0;
    };
    std::vector<Run> runs_;
    std::vector<std::size_t> word_of_;
    std::vector<unsigned> bit_of_;
    std::size_t words_ = 0;
};

}  // namespace brenn::mjn
