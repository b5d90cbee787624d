#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "passes/genotype_tally.h"

namespace {

using brenn::GenotypeTally;
using Fault = brenn::PedLineFault::Kind;

GenotypeTally tally_of(const std::vector<std::string>& lines, std::size_t from, std::size_t to,
                       bool infer = true) {
    GenotypeTally t(infer, 0.5);
    for (std::size_t i = from; i < to; ++i)
        EXPECT_FALSE(t.add_line(lines[i])) << lines[i];
    return t;
}

void expect_same(const GenotypeTally& a, const GenotypeTally& b, const std::string& where) {
    ASSERT_EQ(a.snp_count(), b.snp_count()) << where;
    EXPECT_EQ(a.sample_count(), b.sample_count()) << where;
    EXPECT_EQ(a.given_males(), b.given_males()) << where;
    EXPECT_EQ(a.given_females(), b.given_females()) << where;
    EXPECT_EQ(a.inferred_females(), b.inferred_females()) << where;
    EXPECT_EQ(a.inferred_male_samples(), b.inferred_male_samples()) << where;
    for (std::size_t k = 0; k < a.snp_count(); ++k) {
        const auto x = a.snp(k);
        const auto y = b.snp(k);
        EXPECT_EQ(x.heterozygous_males, y.heterozygous_males) << where << " SNP " << k;
        EXPECT_EQ(x.missing_males, y.missing_males) << where << " SNP " << k;
        EXPECT_EQ(x.called_females, y.called_females) << where << " SNP " << k;
        EXPECT_EQ(x.first_allele, y.first_allele) << where << " SNP " << k;
        EXPECT_EQ(x.second_allele, y.second_allele) << where << " SNP " << k;
        EXPECT_EQ(x.multi_allelic, y.multi_allelic) << where << " SNP " << k;
    }
}

// Homozygous male calls in order of appearance decide the first and second allele; a third
// distinct allele marks the SNP. Case matters, long alleles count like short ones, and
// heterozygous or half-missing calls leave the alleles alone.
TEST(GenotypeTally, AllelesOfHomozygousMaleCalls) {
    const GenotypeTally t = tally_of(
        {
            "F a 0 0 1 -9  A A  A A  a a  AT AT  A G  A 0  AT AT    ATG ATG",
            "F b 0 0 1 -9  G G  A A  A A  A A    G G  0 0  GC GC    ATG ATG",
            "F c 0 0 1 -9  T T  A A  a a  AT AT  A A  C C  TTT TTT  GC GC",
            "F d 0 0 2 -9  T T  0 0  0 G  0 0    0 0  0 0  0 0      0 0",
        },
        0, 4);
    struct Want {
        const char* first;
        const char* second;
        bool multi;
        int het, missing, female_calls;
    } want[] = {{"A", "", true, 0, 0, 1},   {"A", "", false, 0, 0, 0},
                {"a", "A", false, 0, 0, 1}, {"AT", "A", false, 0, 0, 0},
                {"G", "A", false, 1, 0, 0}, {"C", "", false, 0, 1, 0},
                {"AT", "", true, 0, 0, 0},  {"ATG", "GC", false, 0, 0, 0}};
    for (std::size_t k = 0; k < std::size(want); ++k) {
        const auto s = t.snp(k);
        EXPECT_EQ(s.first_allele, want[k].first) << "SNP " << k;
        EXPECT_EQ(s.second_allele, want[k].second) << "SNP " << k;
        EXPECT_EQ(s.multi_allelic, want[k].multi) << "SNP " << k;
        EXPECT_EQ(s.heterozygous_males, want[k].het) << "SNP " << k;
        EXPECT_EQ(s.missing_males, want[k].missing) << "SNP " << k;
        EXPECT_EQ(s.called_females, want[k].female_calls) << "SNP " << k;
    }
}

// Pieces of a file tallied apart and merged in order give the tally of the whole file, so
// that the first pass can be split over threads.
TEST(GenotypeTally, PiecesMergedInOrderEqualTheWhole) {
    const std::vector<std::string> lines = {
        "F m1 0 0 1 -9 A A C C 0 0 AT AT A G 0 0",
        "F u1 0 0 0 -9 G G C C T T A A 0 0 TT TT",  // inferred male: line index 1
        "F f1 0 0 2 -9 0 0 C 0 0 0 0 0 0 0 0 0",     "F m2 0 0 1 -9 T T G G 0 0 A A G G CC CC",
        "F u2 0 0 0 -9 0 0 0 0 T T 0 0 0 0 0 0",  // inferred female
        "F m3 0 0 1 -9 C C G G A A GC GC A C TT TT",
        "F u3 0 0 x -9 A A A A A A A A 0 0 CC CC",  // inferred male: line index 6
        "F m4 0 0 1 -9 G G T T A A AT AT T T CC CC",
    };
    const GenotypeTally whole = tally_of(lines, 0, lines.size());
    ASSERT_EQ(whole.inferred_male_samples(), (std::vector<std::uint64_t>{1, 6}));
    EXPECT_TRUE(whole.snp(3).multi_allelic);  // AT, A, then GC
    EXPECT_EQ(whole.snp(5).first_allele, "TT");
    EXPECT_EQ(whole.snp(5).second_allele, "CC");
    for (std::size_t cut1 = 0; cut1 <= lines.size(); ++cut1) {
        for (std::size_t cut2 = cut1; cut2 <= lines.size(); ++cut2) {
            GenotypeTally merged = tally_of(lines, 0, cut1);
            ASSERT_TRUE(merged.merge_following(tally_of(lines, cut1, cut2)));
            ASSERT_TRUE(merged.merge_following(tally_of(lines, cut2, lines.size())));
            expect_same(whole, merged, "cuts " + std::to_string(cut1) + "," + std::to_string(cut2));
        }
    }
    GenotypeTally other(true, 0.5);
    ASSERT_FALSE(other.add_line("F x 0 0 1 -9 A A"));
    GenotypeTally copy = whole;
    EXPECT_FALSE(copy.merge_following(other));  // one SNP against six
}

// Men handed over as codes are tallied by counting their codes; the tally equals that of the PED
// text the codes stand for: across the folds of the counts (every 255 men), with text samples
// in between, in pieces merged before they are settled, and with tables where "0" is an
// allele, both alleles are the same, or three codes are homozygous calls.
TEST(GenotypeTally, CodedSamplesTallyAsTheirText) {
    const char* pairs[4][4] = {{"AA", "00", "AG", "GG"},   // the usual SNP
                               {"00", "00", "0C", "CC"},   // allele 1 is "0"
                               {"TT", "00", "TT", "TT"},   // one allele, twice
                               {"AA", "00", "CC", "GG"}};  // three homozygous calls
    brenn::CodedPairs coded;
    coded.resize(4);
    for (std::size_t k = 0; k < 4; ++k)
        for (unsigned c = 0; c < 4; ++c)
            coded.assign(k, c, static_cast<unsigned char>(pairs[k][c][0]),
                         static_cast<unsigned char>(pairs[k][c][1]));
    std::mt19937 rng(11);
    const std::size_t samples = 700;
    std::vector<std::string> ids;
    std::vector<std::string> lines;
    std::vector<std::vector<std::uint8_t>> codes(samples, std::vector<std::uint8_t>(4));
    for (std::size_t s = 0; s < samples; ++s) {
        const char* sex = s % 7 == 3 ? "2" : s % 11 == 5 ? "0" : "1";
        ids.push_back("s" + std::to_string(s));
        std::string line = "F " + ids.back() + " 0 0 " + sex + " -9";
        for (std::size_t k = 0; k < 4; ++k) {
            // SNP 0: over 255 men in a row missing, so no homozygous call until the counts
            // were folded once.
            codes[s][k] = static_cast<std::uint8_t>(k == 0 && s < 400 ? 1 : rng() % 4);
            line += std::string(" ") + pairs[k][codes[s][k]][0] + " " + pairs[k][codes[s][k]][1];
        }
        lines.push_back(line);
    }
    const auto add = [&](GenotypeTally& t, std::size_t s) {
        // From sample 400 on, every 97th comes as PED text; before, over 255 men in a row are
        // coded.
        if (s >= 400 && s % 97 == 0) {
            EXPECT_FALSE(t.add_line(lines[s]));
            return;
        }
        brenn::SampleRecord record;
        record.id = ids[s];
        record.sex = std::string_view(lines[s]).substr(2 + ids[s].size() + 5, 1);
        record.codes = codes[s].data();
        record.coded = &coded;
        EXPECT_FALSE(t.add_sample(record));
    };
    const GenotypeTally text = tally_of(lines, 0, samples);
    EXPECT_TRUE(text.snp(3).multi_allelic);
    GenotypeTally whole(true, 0.5);
    for (std::size_t s = 0; s < samples; ++s)
        add(whole, s);
    expect_same(text, whole, "whole");
    for (std::size_t cut : {1, 255, 300, 640}) {
        GenotypeTally first(true, 0.5);
        GenotypeTally second(true, 0.5);
        for (std::size_t s = 0; s < samples; ++s)
            add(s < cut ? first : second, s);
        ASSERT_TRUE(first.merge_following(second));  // neither settled
        expect_same(text, first, "cut " + std::to_string(cut));
    }
}

// The loops over usual lines (one blank before each one-byte allele) and the field-by-field
// path share one rule: the same calls written with irregular spacing give the same tally.
TEST(GenotypeTally, UsualAndIrregularSpacingTallyAlike) {
    // Every kind of pair a man, a woman and a sample without sex code can show.
    const char* const calls = "A A  G G  A G  0 0  A 0  0 G  C C  0 0";
    const std::vector<std::string> leads = {"F m 0 0 1 -9", "F w 0 0 2 -9", "F u 0 0 0 -9",
                                            "F v 0 0 x -9"};
    const auto respaced = [](std::string text, const std::string& gap) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != ' ')
                out += gap + text[i];
        }
        return out;
    };
    for (const bool infer : {false, true}) {
        std::vector<std::string> usual;
        std::vector<std::string> irregular;
        for (const std::string& lead : leads) {
            usual.push_back(lead + respaced(calls, " "));
            irregular.push_back(lead + respaced(calls, " \t ") + " \t");
        }
        // Each line twice, so that the first line's SNPs change alleles on the second.
        for (std::vector<std::string>* lines : {&usual, &irregular}) {
            const std::vector<std::string> once = *lines;
            lines->insert(lines->end(), once.begin(), once.end());
        }
        expect_same(tally_of(usual, 0, usual.size(), infer),
                    tally_of(irregular, 0, irregular.size(), infer),
                    infer ? "with inference" : "without inference");
    }
}

TEST(GenotypeTally, LineShapeFaults) {
    const struct {
        const char* line;
        Fault kind;
        std::size_t fields;
    } cases[] = {
        {"F a 0 0 1 -9 A A C C", Fault::None, 10},
        {"F a 0 0 1", Fault::TooFewFields, 5},
        {"F a 0 0 2 -9 A A C", Fault::OddAlleleFields, 9},
        {"F a 0 0 0 -9 A A", Fault::PairCountDiffers, 8},  // ignored samples too
        {"F a 0 0 1 -9 A A C C G G", Fault::PairCountDiffers, 12},
        {"F a 0 0 1 -9 A A C C G", Fault::OddAlleleFields, 11},  // odd wins over count
    };
    for (const auto& c : cases) {
        GenotypeTally t(false, 0.9);
        ASSERT_FALSE(t.add_line("F first 0 0 1 -9 A A C C"));
        const auto f = t.add_line(c.line);
        EXPECT_EQ(f.kind, c.kind) << c.line;
        if (f) {
            EXPECT_EQ(f.fields, c.fields) << c.line;
        }
    }
}

}  // namespace
