/*
 * Counts men by code and turns the counts into calls later. use_table works out the rules as bit
 * masks, count only adds to byte counters and notes first homozygous codes, and the two folds
 * apply the masks. fold_counts has to run before fold_alleles, which reads the seen codes it
 * leaves behind.
 */
#include "passes/coded_men.h"

#include <algorithm>

#include "passes/pair_rules.h"
#include "passes/tally_kernels.h"

namespace brenn {

void CodedMen::use_table(const CodedPairs& coded, std::size_t snps) {
    const std::size_t n = snps;
    pairs_ = &coded;
    snps_ = n;
    men_ = 0;
    alleles_pending_ = false;
    counts_.assign(4 * n, 0);
    missing_codes_.assign(n, 0);
    heterozygous_codes_.assign(n, 0);
    homozygous_codes_.assign(n, 0);
    seen_codes_.assign(n, 0);
    first_homozygous_.assign(n, kNoCode);
    for (std::size_t k = 0; k < n; ++k) {
        for (unsigned c = 0; c < 4; ++c) {
            const PairFacts p = pair_facts(coded.first[c][k], coded.second[c][k]);
            // Code c owns bit c, so code 2 sets the value 4 in the masks it belongs to.
            const auto bit = static_cast<std::uint8_t>(1u << c);
            if (missing_male_call(p))
                missing_codes_[k] |= bit;
            if (heterozygous_male_call(p))
                heterozygous_codes_[k] |= bit;
            if (homozygous_male_call(p))
                homozygous_codes_[k] |= bit;
        }
    }
}

void CodedMen::count(const std::uint8_t* codes) {
    const std::size_t n = snps_;
    std::uint8_t* counts = counts_.data();
    // The four rows of the counter array are passed separately, one per code and n bytes long.
    count_male_codes(codes, n, counts, counts + n, counts + 2 * n, counts + 3 * n,
                     homozygous_codes_.data(), first_homozygous_.data());
    ++men_;
    alleles_pending_ = true;
}

void CodedMen::fold_counts(std::uint16_t* missing, std::uint16_t* heterozygous) {
    // Alleles may still be pending here, because an earlier fold of the counts leaves them for
    // fold_alleles.
    if (men_ == 0)
        return;
    const std::size_t n = snps_;
    const std::uint8_t* counts = counts_.data();
    fold_male_code_counts(counts, counts + n, counts + 2 * n, counts + 3 * n, n,
                          missing_codes_.data(), heterozygous_codes_.data(), missing, heterozygous,
                          seen_codes_.data());
    std::fill(counts_.begin(), counts_.end(), 0);
    men_ = 0;
}

void CodedMen::fold_alleles(std::uint16_t* first, std::uint16_t* second) {
    if (!alleles_pending_)
        return;
    const CodedPairs& coded = *pairs_;
    for (std::size_t k = 0; k < snps_; ++k) {
        const std::uint8_t first_code = first_homozygous_[k];
        if (first_code == kNoCode)
            continue;
        record_homozygous_call(first[k], second[k], coded.first[first_code][k]);
        // Keeps the homozygous codes that came, without the one already recorded: seen 1011,
        // homozygous 1001 and first code 3 leave 0001, so code 0 follows.
        const unsigned others = seen_codes_[k] & homozygous_codes_[k] & ~(1u << first_code);
        for (unsigned c = 0; c < 4; ++c)
            if ((others >> c) & 1u)
                record_homozygous_call(first[k], second[k], coded.first[c][k]);
    }
    std::fill(seen_codes_.begin(), seen_codes_.end(), 0);
    std::fill(first_homozygous_.begin(), first_homozygous_.end(), kNoCode);
    // The table and its masks stay in place, so more men of the same table can be counted without
    // use_table.
    alleles_pending_ = false;
}

}  // namespace brenn
