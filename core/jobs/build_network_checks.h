#pragma once

// The network build's checks of the inputs that belong with its RDF file: a groups file or a
// haplogroup calls file made for another data set names none (or few) of the RDF's samples,
// and the build would then draw an all-grey picture, with only a count buried in the summary
// to say why. Each finding is a warning that leads the summary; none changes an output. They
// cost one lookup per sample.

#include <map>
#include <optional>
#include <string>

#include "common/job_warning.h"
#include "formats/rdf_reader.h"

namespace brenn::mjn {

// Which list of samples is checked against the RDF file.
enum class SampleList { Groups, Calls };

// Warns when the file at `path` (read into `listed`, sample ID -> group or call) names none,
// or fewer than half, of the RDF file's samples.
std::optional<JobWarning> unlisted_samples_warning(SampleList list, const std::string& path,
                                                   const std::map<std::string, std::string>& listed,
                                                   const RdfData& rdf, const std::string& rdf_path);

}  // namespace brenn::mjn
