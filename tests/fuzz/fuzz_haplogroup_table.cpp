// The haplogroup table through the PLINK job: read, placed on the tree and used to call every
// man of the fixed PED file; and as the ISOGG table, which also takes its layout.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "jobs/plink_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenn;
    const std::string path = fuzz::scratch_path("fuzz_haplogroup_table.txt");
    fuzz::write_file(path, fuzz::as_text(data, size));
    PlinkParams p = fuzz::plink_params(size % 4);
    p.haplogroup_table_path = path;
    fuzz::check_status(run_plink_job(p));
    p.isogg_file_path = path;
    fuzz::check_status(run_plink_job(p));
    return 0;
}
