// The PED reader through the whole PLINK job: the input is the PED file, the MAP file has as
// many lines as its first line has allele pairs, so that well-formed inputs reach pass 2 and
// the reports.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "plink/plink_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenn;
    const std::string_view text = fuzz::as_text(data, size);
    PlinkParams p = fuzz::plink_params(size % 4);
    p.PED_file_path = fuzz::scratch_path("fuzz.ped");
    p.MAP_file_path = fuzz::scratch_path("fuzz.map");
    fuzz::write_file(p.PED_file_path, text);
    fuzz::write_file(p.MAP_file_path, fuzz::map_text(fuzz::first_line_pairs(text)));
    fuzz::check_status(run_plink_job(p));
    return 0;
}
