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

// The alleles of the homozygous male calls at one SNP, eight bytes so that the states of a
// few thousand SNPs stay in the first-level cache while a line is tallied.
struct HomozygousAlleles {
    static constexpr std::uint32_t kMoreThanTwo = AlleleIds::kNone - 1;  // as `second`
    std::uint32_t first = AlleleIds::kNone;
    std::uint32_t second = AlleleIds::kNone;
};

// The homozygous male call of `allele` at one SNP: the first allele, a second different one,
// and any third one marks the SNP as having more than two alleles. Written without branches:
// which allele comes next is as good as random in real data.
inline void record_homozygous_call(HomozygousAlleles& h, std::uint32_t allele) {
    // Masks rather than conditions, or the compiler brings the branches back.
    const auto all_if = [](bool c) { return std::uint32_t{0} - static_cast<std::uint32_t>(c); };
    const auto pick = [](std::uint32_t mask, std::uint32_t yes, std::uint32_t no) {
        return (yes & mask) | (no & ~mask);
    };
    const std::uint32_t first = pick(all_if(h.first == AlleleIds::kNone), allele, h.first);
    const bool other = allele != first;
    std::uint32_t second = pick(all_if(other & (h.second == AlleleIds::kNone)), allele, h.second);
    second = pick(all_if(other & (second != allele)), HomozygousAlleles::kMoreThanTwo, second);
    h.first = first;
    h.second = second;
}

// Sample classes and per-SNP counters of the first pass. The counters of consecutive pieces
// of one file can be tallied apart and merged in file order: the result is the same as one
// tally over the whole file.
class PedTally {
  public:
    PedTally(bool infer_sex, double female_threshold)
        : infer_sex_(infer_sex), female_threshold_(female_threshold) {}

    // Classifies the sample of one non-blank line and tallies its allele pairs. The first
    // line fixes the number of SNPs. A line that is not a well-formed PED line is reported
    // and must end the pass; its counts are then incomplete.
    PedLineFault add_line(std::string_view line);

    // Appends the tally of the lines that follow this tally's lines in the same file. False
    // (and nothing changed) when the two disagree on the number of allele pairs per line.
    bool merge_following(const PedTally& later);

    std::size_t line_count() const { return lines_; }
    std::size_t snp_count() const { return alleles_by_snp_.size(); }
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
    bool infer_sex_;
    double female_threshold_;
    bool has_first_line_ = false;
    std::size_t lines_ = 0;
    std::size_t given_males_ = 0;
    std::size_t given_females_ = 0;
    std::size_t inferred_females_ = 0;
    std::size_t ignored_ = 0;
    std::vector<std::uint64_t> inferred_male_lines_;
    struct Counts {
        std::uint64_t heterozygous_males = 0;
        std::uint64_t missing_males = 0;
        std::uint64_t called_females = 0;
    };
    std::vector<HomozygousAlleles> alleles_by_snp_;
    std::vector<Counts> counts_by_snp_;
    AlleleIds alleles_;
};

}  // namespace brenn
