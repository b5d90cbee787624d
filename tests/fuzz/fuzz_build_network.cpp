// An RDF file through the network build: the reader, the missing-data policy, the
// median-joining algorithm and every writer, into a scratch folder. The taxa are capped low
// so that a hostile input costs seconds, not the full memory bound.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "jobs/build_network_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenn;
    mjn::BuildNetworkParams p;
    p.rdf_path = fuzz::scratch_path("fuzz.rdf");
    p.out_dir = fuzz::scratch_path("network");
    p.threads = 2;
    p.limits.max_taxa = 600;
    p.limits.max_links = 20000;
    fuzz::write_file(p.rdf_path, fuzz::as_text(data, size));
    fuzz::check_status(mjn::run_build_network(p, nullptr));
    return 0;
}
