// The input RDF file through the NETWORK job's filter mode: the fixed STA file makes two of
// the four run-log SNPs recurrent, so the new RDF and FASTA files drop their columns.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "jobs/network_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenn;
    NetworkParams n = fuzz::network_params(true);
    n.rdf_file_path = fuzz::scratch_path("fuzz.rdf");
    fuzz::write_file(n.rdf_file_path, fuzz::as_text(data, size));
    fuzz::check_status(run_network_job(n));
    return 0;
}
