#pragma once

#include <string>

#include "common/methods_record.h"
#include "common/output_names.h"
#include "common/plink_defaults.h"
#include "genotypes/genotype_inputs.h"

namespace brenn {

// Everything one PLINK run needs, copied into the job before it starts.
struct PlinkParams {
    std::string isogg_file_path;
    GenotypeInputs genotypes;
    std::string rdf_output_path;
    std::string output_base;        // rdf_output_path without ".rdf": prefix of the reports
    std::string fasta_output_path;  // output_base + ".fasta"
    double missing_rate_threshold = kDefaultMissingRate;
    bool infer_sex = false;  // classify samples without sex code by their call rate
    double female_threshold = kDefaultFemaleThreshold;
    double female_call_rate_threshold = kNoFemaleCallRateLimit;
    bool annotation_enabled = false;
    std::string annotation_file_path;
    std::string run_log_path = kDefaultRunLogName;
    bool y_only = false;              // keep only the SNPs coded on chromosome Y
    bool unique_short_names = false;  // clashing short names become unique ones
    std::string haplogroup_table_path;
    // How the run was asked for, for the methods record.
    RunOrigin origin;
};

}  // namespace brenn
