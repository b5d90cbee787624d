#pragma once

#include <string>
#include <unordered_set>

#include "common/job_status.h"
#include "formats/run_log.h"

namespace brenn {

// Copies the RDF file the network was built from into a new RDF file without the columns of
// the recurrent mutations: the header is written again from the run log's full names (a
// header name the run log does not hold is kept as it stands), sample lines are copied, and
// every haplotype line loses the characters of the dropped columns and all its blanks. A
// column is dropped when its header short name is recurrent, so header and haplotypes always
// lose the same columns, also when two SNPs share a short name.
JobStatus write_filtered_rdf(const std::string& rdf_path, const std::string& new_rdf_path,
                             const RunLog& log,
                             const std::unordered_set<std::string>& recurrent_short_names);

// Writes the FASTA twin of a filtered RDF file by reading that file back: each sample's ID
// line without its ";1;;;;;;;" ending, then its haplotype line.
JobStatus write_fasta_from_rdf(const std::string& new_rdf_path, const std::string& fasta_path);

}  // namespace brenn
