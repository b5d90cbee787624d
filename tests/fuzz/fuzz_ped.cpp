// The PED reader through the whole PLINK job: the input is the PED file, the MAP file has as
// many lines as its first line has allele pairs, so that well-formed inputs reach pass 2 and
// the reports. Two oracles besides the sanitizers: a run that succeeds has written one RDF and
// one FASTA record per male, and the same job with the PED file cut into chunks of a few
// bytes, read on two threads, ends the same way with the same files.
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

void remove_outputs(const PlinkParams& p) {
    for (const std::string& f : fuzz::plink_outputs(p))
        std::remove(f.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    PlinkParams whole = fuzz::plink_params(size % 4, "whole");
    whole.genotype_file_path = fuzz::scratch_path("fuzz.ped");
    whole.map_file_path = fuzz::scratch_path("fuzz.map");
    fuzz::write_file(whole.genotype_file_path, text);
    fuzz::write_file(whole.map_file_path, fuzz::map_text(fuzz::first_line_pairs(text)));
    PlinkParams chunked = fuzz::plink_params(size % 4, "chunked");
    chunked.genotype_file_path = whole.genotype_file_path;
    chunked.map_file_path = whole.map_file_path;
    remove_outputs(whole);
    remove_outputs(chunked);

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
    scan.chunk_bytes = 1 + size % 61;
    scan.threads = 2;
    const JobStatus chunked_status = run_plink_job(chunked, nullptr, {}, scan);
    if (chunked_status.message() != status.message())
        fault("reading the PED file in chunks ends the job otherwise");
    const std::vector<std::string> a = fuzz::plink_outputs(whole);
    const std::vector<std::string> b = fuzz::plink_outputs(chunked);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The run log's name differs between the two runs; its content does not.
        if (fuzz::file_content(a[i]) != fuzz::file_content(b[i]))
            fault("reading the PED file in chunks writes other files");
    }
    return 0;
}
