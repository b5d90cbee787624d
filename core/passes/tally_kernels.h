#pragma once

// The loops of the first pass over all SNPs of one sample, for the pairs of a line written
// the usual way (one-byte alleles at a fixed stride, see fixed_stride_pairs) and for coded
// samples. They apply the rules of pair_rules.h to every SNP alike, without branches, and are
// built for vector units (BRENN_VECTOR_CLONES): a call costs one dispatch per sample, never
// one per SNP. Counters are two bytes wide per SNP (flushed by the tally before they could
// overflow), code counts one byte (folded every CodedMen::kMostMen men).

#include <cstddef>
#include <cstdint>

#include "genotypes/genotype_source.h"

namespace brenn {

// A man's pairs of text at a fixed stride: his missing and heterozygous calls counted, his
// homozygous calls recorded in the allele state (`first`, `second`, see allele_code).
void tally_male_pairs(const unsigned char* __restrict pairs, std::size_t n,
                      std::uint16_t* __restrict first, std::uint16_t* __restrict second,
                      std::uint16_t* __restrict missing, std::uint16_t* __restrict heterozygous);

// A woman's calls counted, from pairs of text at a fixed stride or from codes.
void tally_female_pairs(const unsigned char* __restrict pairs, std::size_t n,
                        std::uint16_t* __restrict called);
void tally_female_codes(const std::uint8_t* __restrict codes, const CodedPairs& coded,
                        std::size_t n, std::uint16_t* __restrict called);

// The pairs with neither allele missing: the call rate of a sample without sex code.
std::size_t count_called_pairs(const unsigned char* pairs, std::size_t n);
std::size_t count_called_codes(const std::uint8_t* codes, const CodedPairs& coded, std::size_t n);

// Counts one man's codes per SNP (count<c>[k] for code c), and notes the first homozygous
// code of each SNP (0xFF while none came). `homozygous` holds per SNP the bits of the codes
// that are homozygous calls there.
void count_male_codes(const std::uint8_t* __restrict codes, std::size_t n,
                      std::uint8_t* __restrict count0, std::uint8_t* __restrict count1,
                      std::uint8_t* __restrict count2, std::uint8_t* __restrict count3,
                      const std::uint8_t* __restrict homozygous,
                      std::uint8_t* __restrict first_homozygous);

// Adds the counts of the codes that are missing (heterozygous) calls at each SNP to the
// missing (heterozygous) counters, and notes in `seen_codes` which codes came.
void fold_male_code_counts(
    const std::uint8_t* __restrict count0, const std::uint8_t* __restrict count1,
    const std::uint8_t* __restrict count2, const std::uint8_t* __restrict count3, std::size_t n,
    const std::uint8_t* __restrict missing_codes, const std::uint8_t* __restrict heterozygous_codes,
    std::uint16_t* __restrict missing, std::uint16_t* __restrict heterozygous,
    std::uint8_t* __restrict seen_codes);

}  // namespace brenn
