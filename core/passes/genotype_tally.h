#pragma once

// The first pass's tally of a genotype source, whatever the file (PED, .bed, VCF): every
// sample classified (man, woman, or left out without sex code unless sex is inferred from the
// call rate) and, per SNP, the men's missing and heterozygous calls, the women's calls and the
// alleles of the men's homozygous calls, by the rules of pair_rules.h. A sample comes as text
// (PED lines, and sources with alleles of several characters) or as codes; text in the usual
// shape is tallied by the vector loops of tally_kernels.h, other text field by field, coded
// men by code (coded_men.h). Memory: a few bytes per SNP, and the text of long alleles.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "genotypes/genotype_source.h"
#include "genotypes/ped_line.h"
#include "passes/coded_men.h"
#include "passes/pair_rules.h"

namespace brenn {

// What the first pass over a genotype source learns about one SNP. Sample IDs are not kept here:
// the second pass collects them for the SNPs that a report lists.
struct SnpTally {
    std::uint64_t heterozygous_males = 0;  // two different alleles, neither "0"
    std::uint64_t missing_males = 0;       // "0" "0"
    std::uint64_t called_females = 0;      // at least one allele other than "0"
    std::string first_allele;              // of homozygous male calls, in sample order; "" if none
    std::string second_allele;             // the next different one ("" when there are more
                                           // than two)
    bool multi_allelic = false;            // a third one was seen
};

// Sample classes and per-SNP counters of the first pass. The counters of consecutive pieces
// of one file can be tallied apart and merged in file order: the result is the same as one
// tally over the whole file.
class GenotypeTally {
  public:
    GenotypeTally(bool infer_sex, double female_threshold)
        : infer_sex_(infer_sex), female_threshold_(female_threshold) {}

    // Fixes the number of allele pairs per sample before any sample is added: the tally of a
    // piece of a file that does not hold the file's first sample checks its samples against
    // that sample's count.
    void expect_pairs(std::size_t pairs);

    // Classifies the sample of one non-blank line and tallies its allele pairs. The first
    // line fixes the number of SNPs. A line that is not a well-formed PED line is reported
    // and must end the pass; its counts are then incomplete.
    PedLineFault add_line(std::string_view line);
    // The same for a sample a genotype source hands over.
    PedLineFault add_sample(const SampleRecord& record);

    // Folds the men of coded samples still pending into the counters (see CodedMen). Reading
    // and merging settle a copy of a tally left unsettled, so a pass settles each of its
    // tallies once, when the last sample is in.
    void settle();

    // Appends the tally of the samples that follow this tally's samples in the same file. False
    // (and nothing changed) when the two disagree on the number of allele pairs per sample.
    bool merge_following(const GenotypeTally& later);

    std::size_t sample_count() const { return samples_; }
    std::size_t snp_count() const { return first_allele_.size(); }
    SnpTally snp(std::size_t k) const;

    std::size_t given_males() const { return given_males_; }
    std::size_t inferred_males() const { return inferred_male_samples_.size(); }
    std::size_t given_females() const { return given_females_; }
    std::size_t inferred_females() const { return inferred_females_; }
    std::size_t ignored_samples() const { return ignored_; }
    std::size_t male_count() const { return given_males_ + inferred_male_samples_.size(); }
    // The bytes of the men's sample IDs, all together: what the reports' lists of men cost.
    std::size_t male_id_bytes() const { return male_id_bytes_; }
    std::size_t female_count() const { return given_females_ + inferred_females_; }

    // Sample indexes (of a PED file: its non-blank lines) of the samples without sex code that were
    // classified male, ascending.
    const std::vector<std::uint64_t>& inferred_male_samples() const {
        return inferred_male_samples_;
    }

  private:
    enum class SampleClass { Male, Female, Ignored };

    void size_for(std::size_t pairs);
    void flush_counts();
    bool needs_call_rate(std::string_view sex) const;
    SampleClass sample_class(std::string_view sex, std::size_t called_pairs, bool& inferred) const;
    void count_sample(SampleClass cls, bool inferred, std::string_view id);
    void add_coded_sample(const SampleRecord& record);
    void count_coded_man(const std::uint8_t* codes, const CodedPairs& coded);
    void fold_code_counts();
    bool coded_men_pending() const { return coded_men_.pending(); }
    void tally_fixed_stride(SampleClass cls, const unsigned char* pairs);
    PedLineFault tally_fields(SampleClass cls, const FieldCursor& cursor);
    std::uint16_t allele_code_of(std::size_t k, std::string_view allele);
    std::string allele_text(std::size_t k, std::uint16_t code) const;

    bool infer_sex_;
    double female_threshold_;
    bool has_first_sample_ = false;
    std::size_t samples_ = 0;
    std::size_t given_males_ = 0;
    std::size_t given_females_ = 0;
    std::size_t inferred_females_ = 0;
    std::size_t ignored_ = 0;
    std::size_t male_id_bytes_ = 0;
    std::vector<std::uint64_t> inferred_male_samples_;

    // Per SNP, in arrays of their own and two bytes wide, so that the loop over a sample's
    // pairs reads and writes each in order, a vector step covers sixteen SNPs and the arrays
    // of a few thousand SNPs stay in the first-level cache. The alleles of homozygous male
    // calls (allele_code), and the texts of the long ones by 2 * SNP + (code - kKeptLong):
    std::vector<std::uint16_t> first_allele_;
    std::vector<std::uint16_t> second_allele_;
    std::unordered_map<std::size_t, std::string> long_alleles_;
    // Counts of the samples since the last flush, flushed into the 64-bit totals before they
    // could overflow.
    static constexpr std::uint32_t kFlushAfterSamples = UINT16_MAX;
    std::uint32_t samples_since_flush_ = 0;
    std::vector<std::uint16_t> missing_males_;
    std::vector<std::uint16_t> heterozygous_males_;
    std::vector<std::uint16_t> called_females_;
    struct Totals {
        std::uint64_t heterozygous_males = 0;
        std::uint64_t missing_males = 0;
        std::uint64_t called_females = 0;
    };
    std::vector<Totals> totals_;  // empty until the first flush

    // Men handed over as codes, tallied by code until they are folded in.
    CodedMen coded_men_;
};

}  // namespace brenn
