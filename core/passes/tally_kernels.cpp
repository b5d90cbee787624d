#include "passes/tally_kernels.h"

#include "common/vector_clones.h"
#include "genotypes/ped_line.h"
#include "passes/pair_rules.h"

namespace brenn {

namespace {

// The rules at one SNP for a man's alleles a and b (byte values), shared by the loops over
// pairs of text and over coded pairs. Each treats every SNP alike, without branches, so that
// the compiler runs the loops on vectors of SNPs.
inline void tally_male_pair(std::uint16_t a, std::uint16_t b, std::uint16_t& first,
                            std::uint16_t& second, std::uint16_t& missing,
                            std::uint16_t& heterozygous) {
    const PairFacts p = pair_facts(a, b);
    missing = static_cast<std::uint16_t>(missing + missing_male_call(p));
    heterozygous = static_cast<std::uint16_t>(heterozygous + heterozygous_male_call(p));
    record_homozygous_call(first, second, a, homozygous_male_call(p));
}

// The pair code `code` stands for at SNP k, as byte values.
struct CodedPair {
    std::uint16_t a;
    std::uint16_t b;
};
inline CodedPair coded_pair(const CodedPairs& coded, const std::uint8_t* codes, std::size_t k) {
    const std::uint8_t c = codes[k];
    return {
        pick_by_code(c, coded.first[0][k], coded.first[1][k], coded.first[2][k], coded.first[3][k]),
        pick_by_code(c, coded.second[0][k], coded.second[1][k], coded.second[2][k],
                     coded.second[3][k])};
}

}  // namespace

BRENN_VECTOR_CLONES void tally_male_pairs(const unsigned char* __restrict pairs, std::size_t n,
                                          std::uint16_t* __restrict first,
                                          std::uint16_t* __restrict second,
                                          std::uint16_t* __restrict missing,
                                          std::uint16_t* __restrict heterozygous) {
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPair p = fixed_pair(pairs, k);
        tally_male_pair(static_cast<std::uint16_t>(p.a), static_cast<std::uint16_t>(p.b), first[k],
                        second[k], missing[k], heterozygous[k]);
    }
}

// Counts one man's codes per SNP, and notes the first homozygous code of each SNP.
// `homozygous` holds per SNP the bits of the codes that are homozygous calls there.
BRENN_VECTOR_CLONES void count_male_codes(const std::uint8_t* __restrict codes, std::size_t n,
                                          std::uint8_t* __restrict count0,
                                          std::uint8_t* __restrict count1,
                                          std::uint8_t* __restrict count2,
                                          std::uint8_t* __restrict count3,
                                          const std::uint8_t* __restrict homozygous,
                                          std::uint8_t* __restrict first_homozygous) {
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t c = codes[k];
        const bool is0 = c == 0;
        const bool is1 = c == 1;
        const bool is2 = c == 2;
        const bool is3 = c == 3;
        count0[k] = static_cast<std::uint8_t>(count0[k] + is0);
        count1[k] = static_cast<std::uint8_t>(count1[k] + is1);
        count2[k] = static_cast<std::uint8_t>(count2[k] + is2);
        count3[k] = static_cast<std::uint8_t>(count3[k] + is3);
        const auto bit = static_cast<std::uint8_t>(is0 | (is1 << 1) | (is2 << 2) | (is3 << 3));
        const bool first = (first_homozygous[k] == 0xFF) & ((homozygous[k] & bit) != 0);
        first_homozygous[k] = first ? c : first_homozygous[k];
    }
}

// Adds the counts of the codes that are missing (heterozygous) calls at each SNP to the
// missing (heterozygous) counters, and notes which codes came.
BRENN_VECTOR_CLONES void fold_male_code_counts(
    const std::uint8_t* __restrict count0, const std::uint8_t* __restrict count1,
    const std::uint8_t* __restrict count2, const std::uint8_t* __restrict count3, std::size_t n,
    const std::uint8_t* __restrict missing_codes, const std::uint8_t* __restrict heterozygous_codes,
    std::uint16_t* __restrict missing, std::uint16_t* __restrict heterozygous,
    std::uint8_t* __restrict seen_codes) {
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned mc = missing_codes[k];
        const unsigned hc = heterozygous_codes[k];
        const unsigned n0 = count0[k];
        const unsigned n1 = count1[k];
        const unsigned n2 = count2[k];
        const unsigned n3 = count3[k];
        missing[k] =
            static_cast<std::uint16_t>(missing[k] + n0 * (mc & 1u) + n1 * ((mc >> 1) & 1u) +
                                       n2 * ((mc >> 2) & 1u) + n3 * ((mc >> 3) & 1u));
        heterozygous[k] =
            static_cast<std::uint16_t>(heterozygous[k] + n0 * (hc & 1u) + n1 * ((hc >> 1) & 1u) +
                                       n2 * ((hc >> 2) & 1u) + n3 * ((hc >> 3) & 1u));
        seen_codes[k] = static_cast<std::uint8_t>(seen_codes[k] | (n0 != 0) | ((n1 != 0) << 1) |
                                                  ((n2 != 0) << 2) | ((n3 != 0) << 3));
    }
}

BRENN_VECTOR_CLONES void tally_female_pairs(const unsigned char* __restrict pairs, std::size_t n,
                                            std::uint16_t* __restrict called) {
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPair p = fixed_pair(pairs, k);
        called[k] += female_call(pair_facts(p.a, p.b));
    }
}

BRENN_VECTOR_CLONES void tally_female_codes(const std::uint8_t* __restrict codes,
                                            const CodedPairs& coded, std::size_t n,
                                            std::uint16_t* __restrict called) {
    for (std::size_t k = 0; k < n; ++k) {
        const CodedPair p = coded_pair(coded, codes, k);
        called[k] += female_call(pair_facts(p.a, p.b));
    }
}

// Pairs with neither allele "0".
BRENN_VECTOR_CLONES std::size_t count_called_pairs(const unsigned char* pairs, std::size_t n) {
    std::size_t called = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPair p = fixed_pair(pairs, k);
        called += fully_called(pair_facts(p.a, p.b));
    }
    return called;
}

BRENN_VECTOR_CLONES std::size_t count_called_codes(const std::uint8_t* codes,
                                                   const CodedPairs& coded, std::size_t n) {
    std::size_t called = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const CodedPair p = coded_pair(coded, codes, k);
        called += fully_called(pair_facts(p.a, p.b));
    }
    return called;
}

}  // namespace brenn
