#pragma once

// What the second pass does at each SNP of a man, worked out once for the whole pass from the
// SNP classes of the filters: which SNPs are columns of the sequence (in runs of consecutive
// SNPs, copied a run at a time), which columns have an allele of several characters (whose
// symbols follow their own rule), and which SNPs' reports may list him. Which report a SNP
// goes to is report_of's answer (snp_table.h); the pass only follows the plan.

#include <cstdint>
#include <vector>

#include "genotypes/genotype_source.h"
#include "passes/haplotype_pass.h"

namespace brenn {

// What the second pass does at one SNP of a male line.
enum PairAction : std::uint8_t {
    kWriteSymbol = 1 << 0,
    kCollectHeterozygous = 1 << 1,
    kCollectMissing = 1 << 2,
    kLongAlleleColumn = 1 << 3,  // a column with an allele of several characters
};

// A column whose alleles are not both one character, and where it stands in the sequence.
struct LongAlleleColumn {
    std::uint32_t snp;
    std::uint32_t column;
    ColumnAlleles alleles;
};

// Consecutive SNPs that are all columns of the sequence.
struct ColumnRun {
    std::uint32_t first;
    std::uint32_t size;
};

// The work at the SNPs of a male line, worked out once for the whole pass.
struct MaleLinePlan {
    std::vector<std::uint8_t> actions;       // PairAction bits per SNP
    std::vector<ColumnRun> column_runs;      // the SNPs with a symbol in the sequence
    std::vector<std::uint32_t> report_snps;  // SNPs whose reports may list the sample
    // Columns with an allele of several characters, whose symbols follow their own rule.
    std::vector<LongAlleleColumn> long_columns;
    std::vector<std::uint32_t> long_column_of;  // per SNP: index into long_columns
    std::uint32_t columns = 0;                  // symbols in every sequence
};

MaleLinePlan plan_male_lines(const std::vector<std::uint8_t>& classes,
                             const std::vector<ColumnAlleles>& alleles);

// For coded men: which of the four codes put a man in the report of each SNP of the plan's
// report list. Bits 0-3 are the codes that list him as heterozygous, bits 4-7 as missing: a
// man's code then picks the answer out of one byte, instead of looking up his alleles.
std::vector<std::uint8_t> code_report_masks(const MaleLinePlan& plan, const CodedPairs& coded);

}  // namespace brenn
