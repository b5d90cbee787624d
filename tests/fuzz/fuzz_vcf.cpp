// The VCF reader (htslib and the scratch copy of the calls) through the whole PLINK job: the
// input is the VCF file, and every other input a fixed small file. Two oracles besides the
// sanitizers: a run that succeeds has written one RDF and one FASTA record per male, and the
// same job read in blocks of four samples on two threads ends the same way with the same
// files. Odd sizes also give a sex file that names a few samples, one of them unknown.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_files.h"
#include "plink/plink_job.h"

namespace {

using namespace brenn;

PlinkParams vcf_params(std::size_t size, std::string_view stem) {
    PlinkParams p = fuzz::plink_params(size % 4, stem);
    p.genotype_format = GenotypeFormat::Vcf;
    p.genotype_file_path = fuzz::scratch_path("fuzz.vcf");
    p.map_file_path.clear();
    if (size % 8 >= 4)
        p.sex_file_path = fuzz::scratch_path("fuzz_sex.txt");
    for (const std::string& f : fuzz::plink_outputs(p))
        std::remove(f.c_str());
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PlinkParams whole = vcf_params(size, "whole");
    const PlinkParams blocks = vcf_params(size, "blocks");
    fuzz::write_file(whole.genotype_file_path, fuzz::as_text(data, size));
    fuzz::write_file(fuzz::scratch_path("fuzz_sex.txt"), "# ID SEX\nS1 1\nS2 2\nNOBODY 1\n");

    PedScanSettings scan;
    scan.chunk_bytes = 1;
    scan.threads = 2;
    fuzz::check_job_read_in_pieces(whole, blocks, scan,
                                   "reading the VCF file in blocks of samples");
    return 0;
}
