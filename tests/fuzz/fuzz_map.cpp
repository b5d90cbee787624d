// The MAP reader through the whole PLINK job, on the fixed five-SNP PED file.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "jobs/plink_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenn;
    PlinkParams p = fuzz::plink_params(size % 4);
    p.genotypes.map_file_path = fuzz::scratch_path("fuzz.map");
    fuzz::write_file(p.genotypes.map_file_path, fuzz::as_text(data, size));
    fuzz::check_status(run_plink_job(p));
    return 0;
}
