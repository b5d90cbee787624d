#pragma once

// What one allele pair is, in one place for every path that reads pairs: the tally of text
// lines field by field and at a fixed stride, the tally of coded samples, and the second pass
// that lists men in the reports. An allele is "0" when it is missing (PLINK's missing
// allele; a VCF's "." and a .bed's missing call reach the passes as "0"). For a man a pair is
// missing ("0 0"), heterozygous (two different alleles, neither "0") or a homozygous call of
// one allele; a half-missing pair is none of them. For a woman any allele other than "0" is a
// call; for the call rate of a sample without sex code only a pair without "0" is.
//
// The rules take an allele as its byte value (the one-byte alleles of the fast paths) or as
// text, and are plain expressions without branches, so that the loops over a sample's SNPs
// that use them run on vectors of SNPs. The loops that must be fast (tally_kernels.h) call
// these rules too, and a test feeds both the same table of pairs.

#include <cstdint>
#include <string_view>

namespace brenn {

constexpr unsigned char kMissingAllele = '0';

constexpr bool is_missing_allele(std::uint32_t allele_byte) {
    return allele_byte == kMissingAllele;
}
constexpr bool is_missing_allele(std::string_view allele) {
    return allele.size() == 1 && static_cast<unsigned char>(allele[0]) == kMissingAllele;
}

// What the rules read off a pair: whether the two alleles are the same and which is missing.
struct PairFacts {
    bool same;
    bool missing_a;
    bool missing_b;
};
template <class Allele>
constexpr PairFacts pair_facts(const Allele& a, const Allele& b) {
    return {a == b, is_missing_allele(a), is_missing_allele(b)};
}

constexpr bool missing_male_call(PairFacts p) {
    return p.same & p.missing_a;
}
constexpr bool heterozygous_male_call(PairFacts p) {
    return !p.same & !p.missing_a & !p.missing_b;
}
constexpr bool homozygous_male_call(PairFacts p) {
    return p.same & !p.missing_a;
}
constexpr bool female_call(PairFacts p) {
    return !(p.missing_a & p.missing_b);
}
constexpr bool fully_called(PairFacts p) {
    return !p.missing_a & !p.missing_b;
}

// The alleles of a SNP's homozygous male calls as the tally keeps them, in two bytes: a
// one-byte allele is its byte value, a longer one of the codes below, whose text the tally
// keeps for that SNP. Only the first two distinct alleles of a SNP are ever kept, so two codes
// for long alleles are enough, and a third stands for any long allele not kept.
namespace allele_code {
constexpr std::uint16_t kNone = 0xFFFF;
constexpr std::uint16_t kMoreThanTwo = 0xFFFE;  // as the second: a third allele was seen
constexpr std::uint16_t kKeptLong = 0x100;      // and 0x101: the long alleles a SNP keeps
constexpr std::uint16_t kOtherLong = 0x102;
}  // namespace allele_code

// The homozygous male call of `allele` at one SNP whose alleles so far are `first` and
// `second`: the first allele, a second different one, and any third one marks the SNP as
// having more than two alleles. With `homozygous` false (any other pair) nothing changes; the
// flag lets the loops over all of a sample's SNPs apply the rule without a branch.
constexpr void record_homozygous_call(std::uint16_t& first, std::uint16_t& second,
                                      std::uint16_t allele, bool homozygous = true) {
    const std::uint16_t f = first;
    const std::uint16_t s = second;
    const std::uint16_t new_first = (homozygous & (f == allele_code::kNone)) ? allele : f;
    const bool other = homozygous & (allele != new_first);
    std::uint16_t new_second = (other & (s == allele_code::kNone)) ? allele : s;
    new_second = (other & (new_second != allele)) ? allele_code::kMoreThanTwo : new_second;
    first = new_first;
    second = new_second;
}

}  // namespace brenn
