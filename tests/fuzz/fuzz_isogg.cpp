// The ISOGG table through both jobs: the PLINK job's reports and the NETWORK job's
// classification in both modes look every SNP up in it.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "jobs/network_job.h"
#include "jobs/plink_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenn;
    const std::string path = fuzz::scratch_path("fuzz_isogg.txt");
    fuzz::write_file(path, fuzz::as_text(data, size));
    PlinkParams p = fuzz::plink_params(size % 4);
    p.isogg_file_path = path;
    fuzz::check_status(run_plink_job(p));
    for (bool filter_mode : {false, true}) {
        NetworkParams n = fuzz::network_params(filter_mode);
        n.isogg_file_path = path;
        fuzz::check_status(run_network_job(n));
    }
    return 0;
}
