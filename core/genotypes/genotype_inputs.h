#pragma once

#include <string>

namespace brenn {

// The forms genotypes come in.
enum class GenotypeFormat {
    Ped,          // PED text with its MAP file
    PlinkBinary,  // .bed with the .bim and .fam beside it
    Vcf,          // VCF or BCF, plain or bgzipped
};

// The files a genotype source is opened from: every job that reads genotypes (the PLINK job,
// haplogroup calling) names them in this one record.
struct GenotypeInputs {
    GenotypeFormat format = GenotypeFormat::Ped;
    std::string genotype_file_path;  // the PED, .bed or VCF/BCF file
    std::string map_file_path;       // PED: the MAP file; PLINK binary: the .bim file
    std::string fam_file_path;       // PLINK binary: the .fam file
    std::string sex_file_path;       // VCF: "ID SEX" lines; empty: sex from the calls' ploidy
};

}  // namespace brenn
