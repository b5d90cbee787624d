// The PED reader through the whole PLINK job: the input is the PED file, the MAP file has as
// many lines as its first line has allele pairs, so that well-formed inputs reach pass 2 and
// the reports. Two oracles besides the sanitizers: a run that succeeds has written one RDF and
// one FASTA record per male, and the same job with the PED file cut into chunks of a few
// bytes, read on two threads, ends the same way with the same files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_files.h"
#include "jobs/plink_job.h"

namespace {

using namespace brenn;

void remove_outputs(const PlinkParams& p) {
    for (const std::string& f : fuzz::plink_outputs(p))
        std::remove(f.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    PlinkParams whole = fuzz::plink_params(size % 4, "whole");
    whole.genotypes.genotype_file_path = fuzz::scratch_path("fuzz.ped");
    whole.genotypes.map_file_path = fuzz::scratch_path("fuzz.map");
    fuzz::write_file(whole.genotypes.genotype_file_path, text);
    fuzz::write_file(whole.genotypes.map_file_path, fuzz::map_text(fuzz::first_line_pairs(text)));
    PlinkParams chunked = fuzz::plink_params(size % 4, "chunked");
    chunked.genotypes.genotype_file_path = whole.genotypes.genotype_file_path;
    chunked.genotypes.map_file_path = whole.genotypes.map_file_path;
    remove_outputs(whole);
    remove_outputs(chunked);

    ScanSettings scan;
    scan.chunk_bytes = 1 + size % 61;
    scan.threads = 2;
    fuzz::check_job_read_in_pieces(whole, chunked, scan, "reading the PED file in chunks");
    return 0;
}
