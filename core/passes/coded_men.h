#pragma once

// The first pass's tally of the men a source hands over as codes (a .bed file, most VCF
// files). A code stands for one pair at a SNP, so instead of applying the rules of
// pair_rules.h once per man and SNP, this counts, per SNP, how many men have each code, which
// codes came and which homozygous code came first, and applies the rules once per code when
// it folds: the counts into the tally's counters every kMostMen men (they are a byte wide),
// the alleles into the tally's allele state when the tally is settled. The outcome is the
// same as man by man, because the allele state depends only on which alleles came and which
// came first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "genotypes/genotype_source.h"

namespace brenn {

class CodedMen {
  public:
    static constexpr std::uint8_t kNoCode = 0xFF;
    static constexpr std::size_t kMostMen = UINT8_MAX;

    // Men counted or alleles noted that are not folded yet.
    bool pending() const { return men_ != 0 || alleles_pending_; }
    // True when the next man, of table `coded`, can be counted as he is: the men so far came
    // with the same table and their counts have room for one more. Otherwise the caller
    // folds first (and, for another table, starts it with use_table).
    bool same_table(const CodedPairs& coded) const { return pairs_ == &coded; }
    bool full() const { return men_ == kMostMen; }

    // Starts counting men of table `coded` over `snps` SNPs: the rules at each SNP for each
    // of its codes. Anything pending must have been folded.
    void use_table(const CodedPairs& coded, std::size_t snps);

    // Counts one man's codes.
    void count(const std::uint8_t* codes);

    // The men counted since the last fold, into the missing and heterozygous counters.
    void fold_counts(std::uint16_t* missing, std::uint16_t* heterozygous);
    // The homozygous alleles of the men since the last fold, the first one seen first, into
    // the allele state (see record_homozygous_call). After fold_counts, which notes the
    // codes that came.
    void fold_alleles(std::uint16_t* first, std::uint16_t* second);

  private:
    const CodedPairs* pairs_ = nullptr;
    std::size_t snps_ = 0;
    std::size_t men_ = 0;  // counted since the counts were folded
    bool alleles_pending_ = false;
    std::vector<std::uint8_t> counts_;  // code c, SNP k at [c * SNPs + k]
    // Per SNP: bit c set when code c is a (missing / heterozygous / homozygous) call there,
    // when code c came since the alleles were folded; the code of the first homozygous call,
    // or kNoCode.
    std::vector<std::uint8_t> missing_codes_;
    std::vector<std::uint8_t> heterozygous_codes_;
    std::vector<std::uint8_t> homozygous_codes_;
    std::vector<std::uint8_t> seen_codes_;
    std::vector<std::uint8_t> first_homozygous_;
};

}  // namespace brenn
