#pragma once

#include <string_view>

#include "genotypes/genotype_inputs.h"

namespace brenn {

// The form of genotypes a file name stands for, for shells that take one genotype file:
// ".vcf", ".vcf.gz" and ".bcf" (in any case) are VCF/BCF, ".bed" the .bed file of a PLINK
// binary trio (the .bim and .fam beside it share its name, see bim_path_of), anything else is
// PED text.
GenotypeFormat genotype_format_of(std::string_view path);

}  // namespace brenn
