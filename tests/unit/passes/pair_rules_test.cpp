#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "passes/coded_men.h"
#include "passes/pair_rules.h"
#include "passes/tally_kernels.h"

namespace {

using namespace brenn;

// What each rule says of a pair of alleles as text; the same pairs as byte values (one-byte
// alleles) must read the same.
TEST(PairRules, WhatAPairIs) {
    struct Case {
        const char* a;
        const char* b;
        bool missing, heterozygous, homozygous, female, full;
    } cases[] = {
        {"A", "A", false, false, true, true, true},   {"0", "0", true, false, false, false, false},
        {"A", "G", false, true, false, true, true},   {"A", "0", false, false, false, true, false},
        {"0", "T", false, false, false, true, false}, {"AT", "AT", false, false, true, true, true},
        {"AT", "A", false, true, false, true, true},  {"00", "00", false, false, true, true, true},
        {"N", "N", false, false, true, true, true},   {"a", "A", false, true, false, true, true},
    };
    for (const Case& c : cases) {
        const PairFacts p = pair_facts(std::string_view(c.a), std::string_view(c.b));
        const std::string where = std::string(c.a) + " " + c.b;
        EXPECT_EQ(missing_male_call(p), c.missing) << where;
        EXPECT_EQ(heterozygous_male_call(p), c.heterozygous) << where;
        EXPECT_EQ(homozygous_male_call(p), c.homozygous) << where;
        EXPECT_EQ(female_call(p), c.female) << where;
        EXPECT_EQ(fully_called(p), c.full) << where;
        if (c.a[1] == '\0' && c.b[1] == '\0') {
            const PairFacts q = pair_facts(std::uint32_t(static_cast<unsigned char>(c.a[0])),
                                           std::uint32_t(static_cast<unsigned char>(c.b[0])));
            EXPECT_EQ(q.same, p.same) << where;
            EXPECT_EQ(q.missing_a, p.missing_a) << where;
            EXPECT_EQ(q.missing_b, p.missing_b) << where;
        }
    }
}

// Per SNP, what the rules make of a run of samples, applied pair by pair.
struct PlainTally {
    std::vector<std::uint16_t> first, second, missing, heterozygous, female;
    std::size_t called = 0;  // fully called pairs of the last sample
    explicit PlainTally(std::size_t n)
        : first(n, allele_code::kNone),
          second(n, allele_code::kNone),
          missing(n, 0),
          heterozygous(n, 0),
          female(n, 0) {}
    void man(const std::vector<std::pair<unsigned char, unsigned char>>& pairs) {
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const auto [a, b] = pairs[k];
            const PairFacts p = pair_facts(std::uint32_t(a), std::uint32_t(b));
            missing[k] += missing_male_call(p);
            heterozygous[k] += heterozygous_male_call(p);
            if (homozygous_male_call(p))
                record_homozygous_call(first[k], second[k], a);
        }
    }
    void woman(const std::vector<std::pair<unsigned char, unsigned char>>& pairs) {
        called = 0;
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const PairFacts p =
                pair_facts(std::uint32_t(pairs[k].first), std::uint32_t(pairs[k].second));
            female[k] += female_call(p);
            called += fully_called(p);
        }
    }
};

// Samples over many SNPs (more than a vector step, and not a multiple of one), every SNP
// meeting the alleles of the table in its own order, so that each SNP's allele state goes
// through none, one, two and more than two alleles.
constexpr unsigned char kAlleles[] = {'0', 'A', 'G', 'T', 'N', 'I'};
constexpr std::size_t kSnps = 75;
constexpr std::size_t kSamples = 40;

std::pair<unsigned char, unsigned char> pair_at(std::size_t sample, std::size_t k) {
    const std::size_t n = std::size(kAlleles);
    const std::size_t x = (sample * 7 + k * 13 + (sample * k) % 5) % (n * n);
    // Mostly homozygous calls, as on Y, with every other kind among them.
    const unsigned char a = kAlleles[(x / n + k) % n];
    const unsigned char b = (x % 3 == 0) ? kAlleles[x % n] : a;
    return {a, b};
}

std::vector<std::pair<unsigned char, unsigned char>> sample_pairs(std::size_t sample) {
    std::vector<std::pair<unsigned char, unsigned char>> pairs;
    for (std::size_t k = 0; k < kSnps; ++k)
        pairs.push_back(pair_at(sample, k));
    return pairs;
}

// The pairs as a PED line writes them after its sixth field: " a b" per SNP.
std::string pair_text(const std::vector<std::pair<unsigned char, unsigned char>>& pairs) {
    std::string text;
    for (const auto& [a, b] : pairs) {
        text += ' ';
        text += static_cast<char>(a);
        text += ' ';
        text += static_cast<char>(b);
    }
    return text;
}

// The vector loops over pairs of text give, SNP by SNP, what the rules give pair by pair.
TEST(PairRules, VectorLoopsOverTextFollowTheRules) {
    PlainTally want(kSnps);
    std::vector<std::uint16_t> first(kSnps, allele_code::kNone), second(kSnps, allele_code::kNone),
        missing(kSnps, 0), heterozygous(kSnps, 0), female(kSnps, 0);
    for (std::size_t s = 0; s < kSamples; ++s) {
        const auto pairs = sample_pairs(s);
        const std::string text = pair_text(pairs);
        const auto* u = reinterpret_cast<const unsigned char*>(text.data());
        if (s % 4 == 3) {
            want.woman(pairs);
            tally_female_pairs(u, kSnps, female.data());
            EXPECT_EQ(count_called_pairs(u, kSnps), want.called) << "sample " << s;
        } else {
            want.man(pairs);
            tally_male_pairs(u, kSnps, first.data(), second.data(), missing.data(),
                             heterozygous.data());
        }
    }
    EXPECT_EQ(first, want.first);
    EXPECT_EQ(second, want.second);
    EXPECT_EQ(missing, want.missing);
    EXPECT_EQ(heterozygous, want.heterozygous);
    EXPECT_EQ(female, want.female);
}

// The loops over coded samples, and the men counted by code and folded, give what the rules
// give on the pairs the codes stand for.
TEST(PairRules, CodedLoopsFollowTheRules) {
    // Per SNP four pairs drawn from the table; a sample picks one code per SNP.
    CodedPairs coded;
    coded.resize(kSnps);
    for (std::size_t k = 0; k < kSnps; ++k)
        for (unsigned c = 0; c < 4; ++c) {
            const auto [a, b] = pair_at(c * 11 + 1, k);
            coded.assign(k, c, a, b);
        }
    const auto codes_of = [](std::size_t s) {
        std::vector<std::uint8_t> codes;
        for (std::size_t k = 0; k < kSnps; ++k)
            codes.push_back(static_cast<std::uint8_t>((s * 3 + k * 5 + (s * k) % 7) % 4));
        return codes;
    };
    PlainTally want(kSnps);
    std::vector<std::uint16_t> first(kSnps, allele_code::kNone), second(kSnps, allele_code::kNone),
        missing(kSnps, 0), heterozygous(kSnps, 0), female(kSnps, 0);
    CodedMen men;
    men.use_table(coded, kSnps);
    for (std::size_t s = 0; s < kSamples; ++s) {
        const std::vector<std::uint8_t> codes = codes_of(s);
        std::vector<std::pair<unsigned char, unsigned char>> pairs;
        for (std::size_t k = 0; k < kSnps; ++k)
            pairs.push_back({coded.first[codes[k]][k], coded.second[codes[k]][k]});
        if (s % 4 == 3) {
            want.woman(pairs);
            tally_female_codes(codes.data(), coded, kSnps, female.data());
            EXPECT_EQ(count_called_codes(codes.data(), coded, kSnps), want.called)
                << "sample " << s;
        } else {
            want.man(pairs);
            men.count(codes.data());
        }
        // Folding now and then changes nothing.
        if (s % 9 == 8) {
            men.fold_counts(missing.data(), heterozygous.data());
            men.fold_alleles(first.data(), second.data());
        }
    }
    men.fold_counts(missing.data(), heterozygous.data());
    men.fold_alleles(first.data(), second.data());
    EXPECT_FALSE(men.pending());
    EXPECT_EQ(first, want.first);
    EXPECT_EQ(second, want.second);
    EXPECT_EQ(missing, want.missing);
    EXPECT_EQ(heterozygous, want.heterozygous);
    EXPECT_EQ(female, want.female);
}

}  // namespace
