// The fast reader of VCF data lines: which lines it takes and what it reads from them. That it
// reads them as htslib does is shown by the VCF source tests, which decode the same files
// with it and without it.

#include "genotypes/vcf_text_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using brenn::AlleleCode;
using namespace std::string_literals;

const std::string kFixed = "Y\t100\trs1\tA\tG\t.\t.\t.\tGT";

// The codes as digits, a space between samples ("12 00"), and the kinds ("h", "d", "-").
struct Read {
    bool mine = false;
    std::string codes, kinds;
    int highest = 0;
    bool operator==(const Read&) const = default;
};

Read read(const std::string& line, std::size_t samples) {
    std::vector<AlleleCode> codes(2 * samples);
    std::vector<std::uint8_t> kinds(samples);
    brenn::VcfTextLine fields;
    Read r;
    r.mine = brenn::read_vcf_text_line(line, samples, fields, codes, kinds);
    if (!r.mine)
        return r;
    for (std::size_t i = 0; i < samples; ++i) {
        r.codes +=
            (i > 0 ? " " : "") + std::to_string(codes[2 * i]) + std::to_string(codes[2 * i + 1]);
        r.kinds += kinds[i] == brenn::kHaploidCall   ? 'h'
                   : kinds[i] == brenn::kDiploidCall ? 'd'
                                                     : '-';
    }
    r.highest = fields.highest_code;
    return r;
}

TEST(VcfTextLine, ReadsTheUsualCalls) {
    const struct {
        std::string calls;
        std::size_t samples;
        Read expected;
    } cases[] = {
        {"0\t1\t.", 3, {true, "11 22 00", "hh-", 2}},
        {"0/0\t0|1\t1/0\t./.\t.|.", 5, {true, "11 12 21 00 00", "ddd--", 2}},
        {"0/.\t./1", 2, {true, "10 02", "dd", 2}},  // half-missing calls keep their order
        {"9\t3|7", 2, {true, "1010 48", "hd", 10}},
        {".", 1, {true, "00", "-", 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calls);
        EXPECT_EQ(read(kFixed + "\t" + c.calls, c.samples), c.expected);
    }
}

TEST(VcfTextLine, ReturnsTheFixedColumns) {
    std::vector<AlleleCode> codes(2);
    std::vector<std::uint8_t> kinds(1);
    brenn::VcfTextLine f;
    ASSERT_TRUE(brenn::read_vcf_text_line("chrY\t2781479\t.\tAT\tA,G\t50\tPASS\tPR\tGT\t1", 1, f,
                                          codes, kinds));
    EXPECT_EQ(f.chrom, "chrY");
    EXPECT_EQ(f.pos, "2781479");
    EXPECT_EQ(f.id, ".");
    EXPECT_EQ(f.qual, "50");
    EXPECT_EQ(f.filter, "PASS");
    EXPECT_EQ(f.info, "PR");
    std::vector<std::string_view> alleles;
    brenn::vcf_alleles(f, alleles);
    EXPECT_EQ(alleles, (std::vector<std::string_view>{"AT", "A", "G"}));
    f.alt = ".";  // no ALT
    brenn::vcf_alleles(f, alleles);
    EXPECT_EQ(alleles, (std::vector<std::string_view>{"AT"}));
    f.alt = "G,";  // cut as htslib cuts it; the empty allele is then refused
    brenn::vcf_alleles(f, alleles);
    EXPECT_EQ(alleles, (std::vector<std::string_view>{"AT", "G", ""}));
}

// Every line it does not fully understand goes to htslib.
TEST(VcfTextLine, LeavesEveryOtherLine) {
    const std::string lines[] = {
        "Y\t100\trs1\tA\tG\t.\t.\t.\tGT:DP\t0:5\t1:3",  // more FORMAT fields
        "Y\t100\trs1\tA\tG\t.\t.\t.\tAD:GT\t5:0\t3:1",
        "Y\t100\trs1\tA\tG\t.\t.\t.\t.\t.\t.",  // no FORMAT
        "Y\t100\trs1\tA\tG\t.\t.\t.",           // no sample columns
        kFixed + "\t0",                         // too few samples
        kFixed + "\t0\t1\t0",                   // too many
        kFixed + "\t0\t1\t",                    // an empty column after the last
        kFixed + "\t0\t\t1",
        kFixed + "\t10\t1",  // two-digit allele index
        kFixed + "\t0/10\t1",
        kFixed + "\t0/1/1\t1",  // three alleles
        kFixed + "\t0/\t1",
        kFixed + "\t/0\t1",
        kFixed + "\tx\t1",
        kFixed + "\t0 \t1",
        kFixed + "\t0\t1\r",
        kFixed + "\t|0\t1",                       // an explicit phase on the first allele
        "Y\t0100\trs1\tA\tG\t.\t.\t.\tGT\t0\t1",  // POS not as it would be written back
        "Y\t0\trs1\tA\tG\t.\t.\t.\tGT\t0\t1",
        "Y\t1e5\trs1\tA\tG\t.\t.\t.\tGT\t0\t1",
        "Y\t1234567890\trs1\tA\tG\t.\t.\t.\tGT\t0\t1",
        "Y\t100\t\tA\tG\t.\t.\t.\tGT\t0\t1",  // an empty column
        "Y\t100\trs 1\tA\tG\t.\t.\t.\tGT\t0\t1",
        "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0\t1" + std::string(1, '\0'),
        "Y\t100\trs\0\tA\tG\t.\t.\t.\tGT\t0\t1"s,
        "",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(read(line, 2).mine);
    }
}

}  // namespace
