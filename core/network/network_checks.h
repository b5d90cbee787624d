#pragma once

// The NETWORK job's checks of its inputs against the run log. The network program knows the
// SNPs only by the short names the PLINK run wrote; an STA or FDI file made from another run's
// RDF file (or a run log overwritten by a later PLINK run) names characters this run log does
// not hold, and the job then writes an empty report without a word. These rules turn that
// into a warning. They cost nothing beyond the counts the readers keep.

#include <optional>
#include <string>
#include <vector>

#include "common/job_warning.h"
#include "formats/run_log.h"

namespace brenn {

// A run log without SNPs: the PLINK run kept none, so the network has nothing to map back.
std::optional<JobWarning> empty_run_log_warning(const RunLog& log, const std::string& run_log_path);

// A run log in which several SNPs share a short name (an older PLINK run wrote it): the
// network cannot tell them apart, so the workbook marks their mutations as ambiguous (in
// filter mode, the report and the new RDF treat them as one).
std::optional<JobWarning> clashing_run_log_warning(const RunLog& log,
                                                   const std::string& run_log_path,
                                                   bool filter_mode);

// Filter mode: warns when none, or fewer than half, of the STA file's character names (blanks
// trimmed) are columns of the RDF file's header (`rdf_names`, RDF line 2 split at ";"): the
// two files belong to different runs, and the new RDF would keep columns the STA calls
// recurrent.
std::optional<JobWarning> sta_rdf_mismatch_warning(const std::vector<std::string>& sta_names,
                                                   const std::vector<std::string>& rdf_names,
                                                   const std::string& sta_path,
                                                   const std::string& rdf_path);

// Which file of the network program the names came from.
enum class NetworkFile { Sta, Fdi };

// A file of a run names only SNPs of its run log; a few unknown names are tolerated
// (hand-edited files), most unknown means another run. A file that names nothing fits none.
bool names_fit_run_log(const NameMatches& matches);

// How many of `names` (as the STA or FDI file gives them) the run log holds.
NameMatches match_names(const std::vector<std::string>& names, const RunLog& log);

// Warns when the file names nothing, or when fewer than half of its names are in the run log.
// `fitting_run_log`, when not empty, is another run log the file fits: the warning names it.
std::optional<JobWarning> foreign_names_warning(NetworkFile file, const std::string& path,
                                                const NameMatches& matches,
                                                const std::string& run_log_path,
                                                const std::string& fitting_run_log = {});

}  // namespace brenn
