#pragma once

// The options `brenn plink` and `brenn haplogroups` share: the genotype files, in exactly one
// of three forms (--ped, --bfile, --vcf) with the options that belong to that form, and the
// inference of sex from the call rate.

#include "jobs/plink_params.h"
#include "option_reader.h"

namespace brenn::cli {

// --ped, --map, --bfile, --vcf, --sex-file, --infer-sex and --female-threshold.
OptionSet genotype_options();

// Fills the genotype files of `params` from the one input form the options name; false with
// the reader's error set otherwise.
bool read_genotype_files(OptionReader& options, PlinkParams& params);

// --infer-sex and --female-threshold. The threshold is checked even without --infer-sex, but
// then has no effect, as the window empties that field when its box is unchecked.
bool read_sex_inference(OptionReader& options, PlinkParams& params);

}  // namespace brenn::cli
