#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/job_status.h"
#include "formats/haplotype_files.h"
#include "genotypes/genotype_source.h"
#include "passes/sample_pass.h"
#include "passes/snp_table.h"

namespace brenn {

// Which samples are men: sex code "1", and, when `infer_sex` is on, the samples without sex
// code that the first pass classified male (their sample indexes, ascending).
struct MaleSamples {
    bool infer_sex = false;
    std::vector<std::uint64_t> inferred;
};

// The two alleles of a haplotype SNP in first-seen order (empty for other SNPs).
struct ColumnAlleles {
    std::string first;
    std::string second;
};

// Second pass over a genotype source, in the chunks of the first pass (`layout`). Writes one
// record per male sample, in sample order, with the symbols of the haplotype SNPs of
// `classes` (one symbol per column, by the alleles of the column in `alleles`), and collects in
// `reported`, in sample order, the IDs of the men the reports list: heterozygous calls at SNPs of
// the heterozygous report, missing calls at SNPs of the missing report (lists with one entry
// per SNP already, sized ahead, are kept; otherwise they are made).
JobStatus write_haplotype_records(const GenotypeSource& source, const PassFrame& frame,
                                  const SampleLayout& layout, const MaleSamples& males,
                                  const std::vector<std::uint8_t>& classes,
                                  const std::vector<ColumnAlleles>& alleles, HaplotypeFiles& out,
                                  ReportedSamples& reported);

}  // namespace brenn
