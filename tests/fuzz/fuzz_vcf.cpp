// The VCF reader (htslib and the scratch copy of the calls) through the whole PLINK job: the
// input is the VCF file, and every other input a fixed small file. Two oracles besides the
// sanitizers: a run that succeeds has written one RDF and one FASTA record per male, and the
// same job read in blocks of four samples on two threads ends the same way with the same
// files. Odd sizes also give a sex file that names a few samples, one of them unknown.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_files.h"
#include "plink/plink_job.h"

namespace {

using namespace brenn;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "brenn fuzz: %s\n", what);
    std::abort();
}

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

    PlinkSummary summary;
    const JobStatus status = run_plink_job(whole, &summary);
    fuzz::check_status(status);
    if (status.succeeded()) {
        const std::size_t males = summary.male_samples + summary.inferred_male_samples;
        const auto count_lines = [](const std::optional<std::string>& t) {
            return t ? static_cast<std::size_t>(std::count(t->begin(), t->end(), '\n')) : 0;
        };
        if (count_lines(fuzz::file_content(whole.rdf_output_path)) != 3 + 2 * males ||
            count_lines(fuzz::file_content(whole.fasta_output_path)) != 2 * males)
            fault("the RDF or FASTA file does not hold one record per male");
    }

    PedScanSettings scan;
    scan.chunk_bytes = 1;
    scan.threads = 2;
    const JobStatus blocks_status = run_plink_job(blocks, nullptr, {}, scan);
    if (blocks_status.message() != status.message())
        fault("reading the VCF file in blocks of samples ends the job otherwise");
    const std::vector<std::string> a = fuzz::plink_outputs(whole);
    const std::vector<std::string> b = fuzz::plink_outputs(blocks);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fuzz::file_content(a[i]) != fuzz::file_content(b[i]))
            fault("reading the VCF file in blocks of samples writes other files");
    }
    return 0;
}
