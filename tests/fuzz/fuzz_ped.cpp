// The PED reader through the whole PLINK job: the input is the PED file, the MAP file has as
// many lines as its first line has allele pairs, so that well-formed inputs reach pass 2 and
// the reports. A run that succeeds must have written one RDF and one FASTA record per male.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_files.h"
#include "plink/plink_job.h"

namespace {

std::size_t lines_in(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return 0;
    std::size_t n = 0;
    for (int c; (c = std::fgetc(f)) != EOF;)
        n += c == '\n' ? 1 : 0;
    std::fclose(f);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenn;
    const std::string_view text = fuzz::as_text(data, size);
    PlinkParams p = fuzz::plink_params(size % 4);
    p.PED_file_path = fuzz::scratch_path("fuzz.ped");
    p.MAP_file_path = fuzz::scratch_path("fuzz.map");
    fuzz::write_file(p.PED_file_path, text);
    fuzz::write_file(p.MAP_file_path, fuzz::map_text(fuzz::first_line_pairs(text)));
    PlinkSummary summary;
    const JobStatus status = run_plink_job(p, &summary);
    fuzz::check_status(status);
    if (status.succeeded()) {
        const std::size_t males = summary.male_samples + summary.inferred_male_samples;
        if (lines_in(p.RDF_output_path) != 3 + 2 * males ||
            lines_in(p.FASTA_output_path) != 2 * males) {
            std::fprintf(stderr, "brenn fuzz: %zu males, but the RDF or FASTA file disagrees\n",
                         males);
            std::abort();
        }
    }
    return 0;
}
