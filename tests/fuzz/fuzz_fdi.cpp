// The FDI file through the NETWORK job's annotation mode: link workbook, pruning, report.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "jobs/network_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenn;
    NetworkParams n = fuzz::network_params(false);
    n.fdi_file_path = fuzz::scratch_path("fuzz.fdi");
    fuzz::write_file(n.fdi_file_path, fuzz::as_text(data, size));
    fuzz::check_status(run_network_job(n));
    return 0;
}
