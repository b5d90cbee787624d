// The run log through the NETWORK job in both modes, with the fixed STA, RDF and FDI files.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "jobs/network_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenn;
    const std::string path = fuzz::scratch_path("fuzz_Brenn.log");
    fuzz::write_file(path, fuzz::as_text(data, size));
    for (bool filter_mode : {false, true}) {
        NetworkParams n = fuzz::network_params(filter_mode);
        n.run_log_path = path;
        fuzz::check_status(run_network_job(n));
    }
    return 0;
}
