#include "mjn/packed_sequences.h"

#include <bit>
#include <map>

#include "common/vector_clones.h"

namespace brenn::mjn {

BRENN_VECTOR_CLONES std::int64_t differing_bits(const std::uint64_t* a, const std::uint64_t* b,
                                                std::size_t words) {
    std::int64_t n = 0;
    for (std::size_t w = 0; w < words; ++w)
        n += std::popcount(a[w] ^ b[w]);
    return n;
}

BRENN_VECTOR_CLONES std::int64_t differing_called_bits(const std::uint64_t* a,
                                                       const std::uint64_t* b,
                                                       const std::uint64_t* ca,
                                                       const std::uint64_t* cb, std::size_t words) {
    std::int64_t n = 0;
    for (std::size_t w = 0; w < words; ++w)
        n += std::popcount((a[w] ^ b[w]) & ca[w] & cb[w]);
    return n;
}

BitLayout::BitLayout(const std::vector<int>& weights)
    : word_of_(weights.size()), bit_of_(weights.size()) {
    // Characters of one weight, in character order, fill the words of that weight's run.
    std::map<int, std::vector<std::size_t>> by_weight;
    for (std::size_t k = 0; k < weights.size(); ++k)
        by_weight[weights[k]].push_back(k);
    for (const auto& [weight, chars] : by_weight) {
        Run run;
        run.begin = words_;
        run.weight = weight;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            word_of_[chars[i]] = words_ + i / 64;
            bit_of_[chars[i]] = static_cast<unsigned>(i % 64);
        }
        words_ += (chars.size() + 63) / 64;
        run.end = words_;
        runs_.push_back(run);
    }
}

}  // namespace brenn::mjn
