#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plink/allele_ids.h"
#include "plink/ped_line.h"

namespace brenn {

// What the first pass over the PED file learns about one SNP. Sample IDs are not kept here:
// the second pass collects them for the SNPs that a report lists.
struct SnpTally {
    std::uint64_t heterozygous_males = 0;            // two different alleles, neither "0"
    std::uint64_t missing_males = 0;                 // "0" "0"
    std::uint64_t called_females = 0;                // at least one allele other than "0"
    std::uint32_t first_allele = AlleleIds::kNone;   // of homozygous male calls, in PED order
    std::uint32_t second_allele = AlleleIds::kNone;  // the next different one (kNone when
                                                     // there are more than two)
    bool multi_allelic = false;                      // a third one was seen
};

// Marks, as the second allele of a SNP, that its homozygous male calls have more than two
// alleles.
constexpr std::uint32_t kMoreThanTwoAlleles = AlleleIds::kNone - 1;

// The homozygous male call of `allele` at one SNP whose alleles so far are `first` and
// `second`: the first allele, a second different one, and any third one marks the SNP as
// having more than two alleles. Written without branches: which allele comes next is as good
// as random in real data, and the loops over a line's pairs run on vectors.
inline void record_homozygous_call(std::uint32_t& first, std::uint32_t& second,
                                   std::uint32_t allele) {
    const std::uint32_t f = first == AlleleIds::kNone ? allele : first;
    const bool other = allele != f;
    std::uint32_t s = (other & (second == AlleleIds::kNone)) ? allele : second;
    s = (other & (s != allele)) ? kMoreThanTwoAlleles : s;
    first = f;
    second = s;
}

// Sample classes and per-SNP counters of the first pass. The counters of consecutive pieces
// of one file can be tallied apart and merged in file order: the result is the same as one
// tally over the whole file.
class PedTally {
  public:
    PedTally(bool infer_sex, double female_threshold)
        : infer_sex_(infer_sex), female_threshold_(female_threshold) {}

    // Fixes the number of allele pairs per line before any line is added: the tally of a
    // piece of a file that does not hold the file's first line checks its lines against that
    // line's count.
    void expect_pairs(std::size_t pairs);

    // Classifies the sample of one non-blank line and tallies its allele pairs. The first
    // line fixes the number of SNPs. A line that is not a well-formed PED line is reported
    // and must end the pass; its counts are then incomplete.
    PedLineFault add_line(std::string_view line);

    // Appends the tally of the lines that follow this tally's lines in the same file. False
    // (and nothing changed) when the two disagree on the number of allele pairs per line.
    bool merge_following(const PedTally& later);

    std::size_t line_count() const { return lines_; }
    std::size_t snp_count() const { return first_allele_.size(); }
    SnpTally snp(std::size_t k) const;
    std::string allele_text(std::uint32_t id) const { return alleles_.text_of(id); }

    std::size_t given_males() const { return given_males_; }
    std::size_t inferred_males() const { return inferred_male_lines_.size(); }
    std::size_t given_females() const { return given_females_; }
    std::size_t inferred_females() const { return inferred_females_; }
    std::size_t ignored_samples() const { return ignored_; }
    std::size_t male_count() const { return given_males_ + inferred_male_lines_.size(); }
    std::size_t female_count() const { return given_females_ + inferred_females_; }

    // PED line indexes (blank lines not counted) of the samples without sex code that were
    // classified male, ascending.
    const std::vector<std::uint64_t>& inferred_male_lines() const { return inferred_male_lines_; }

  private:
    enum class SampleClass { Male, Female, Ignored };

    void size_for(std::size_t pairs);
    void flush_counts();
    void tally_fixed_stride(SampleClass cls, const unsigned char* pairs);
    PedLineFault tally_fields(SampleClass cls, const FieldCursor& cursor);

    bool infer_sex_;
    double female_threshold_;
    bool has_first_line_ = false;
    std::size_t lines_ = 0;
    std::size_t given_males_ = 0;
    std::size_t given_females_ = 0;
    std::size_t inferred_females_ = 0;
    std::size_t ignored_ = 0;
    std::vector<std::uint64_t> inferred_male_lines_;

    // Per SNP, in arrays of their own so that the loop over a line's pairs reads and writes
    // each one in order. The alleles of homozygous male calls (AlleleIds; kNone when none,
    // kMoreThanTwoAlleles as the second when a third was seen):
    std::vector<std::uint32_t> first_allele_;
    std::vector<std::uint32_t> second_allele_;
    // Counts of the lines since the last flush, 32 bits wide so that a vector step covers
    // twice as many SNPs; flushed into the 64-bit totals long before they could overflow.
    static constexpr std::uint32_t kFlushAfterLines = UINT32_MAX;
    std::uint32_t lines_since_flush_ = 0;
    std::vector<std::uint32_t> missing_males_;
    std::vector<std::uint32_t> heterozygous_males_;
    std::vector<std::uint32_t> called_females_;
    struct Totals {
        std::uint64_t heterozygous_males = 0;
        std::uint64_t missing_males = 0;
        std::uint64_t called_females = 0;
    };
    std::vector<Totals> totals_;  // empty until the first flush
    AlleleIds alleles_;
};

}  // namespace brenn
