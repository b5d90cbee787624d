#pragma once

// What every fuzz harness shares: a scratch folder of its own, the fixed small inputs that
// surround the one file being fuzzed, and the job parameters that point at them. Each harness
// writes its input to a file in the scratch folder and runs the real job on it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"
#include "common/scan_settings.h"
#include "jobs/network_params.h"
#include "jobs/plink_params.h"

namespace brenn::fuzz {

// A folder of this process's own (under /dev/shm when there is one), removed at exit.
const std::string& scratch_dir();
std::string scratch_path(std::string_view name);

void write_file(const std::string& path, std::string_view bytes);
inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A PLINK run on the fixed PED, MAP, ISOGG and annotation files, writing into the scratch
// folder under names that begin with `stem`. `variant` picks one of four settings (sex
// inference, female samples, thresholds), so that one input reaches the different
// classifications.
PlinkParams plink_params(std::size_t variant, std::string_view stem = "out");

// Every file a PLINK run with these parameters may write, in a fixed order.
std::vector<std::string> plink_outputs(const PlinkParams& params);

// The whole content of a file, or nothing when there is none.
std::optional<std::string> file_content(const std::string& path);

// A NETWORK run in the given mode on the fixed run log, STA, FDI, RDF, ISOGG and annotation
// files, writing into the scratch folder.
NetworkParams network_params(bool filter_mode);

// A MAP file with `snps` lines at the positions the fixed ISOGG and annotation files know.
std::string map_text(std::size_t snps);

// The allele pairs of the first non-blank line of a PED text, as the job counts them.
std::size_t first_line_pairs(std::string_view ped);

// A job may stop on a fuzzed file, but only with a message that names a file and a reason.
void check_status(const JobStatus& status);

// The genotype readers' two oracles. Runs the PLINK job on `whole` and, read with `scan`, on
// `pieces` (the same input, other output names): a run that succeeds has written one RDF and
// one FASTA record per male, and the second run ends the same way with the same files.
// `reading` says how the second run reads, e.g. "reading the PED file in chunks".
void check_job_read_in_pieces(const PlinkParams& whole, const PlinkParams& pieces,
                              const ScanSettings& scan, const std::string& reading);

}  // namespace brenn::fuzz
