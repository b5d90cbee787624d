#include "jobs/build_network_checks.h"

namespace brenn::mjn {

std::optional<JobWarning> unlisted_samples_warning(SampleList list, const std::string& path,
                                                   const std::map<std::string, std::string>& listed,
                                                   const RdfData& rdf,
                                                   const std::string& rdf_path) {
    const std::size_t samples = rdf.records.size();
    std::size_t found = 0;
    for (const RdfRecord& r : rdf.records)
        found += listed.count(r.id) != 0 ? 1 : 0;
    // A file of the data set lists (nearly) every man; one of another data set almost none.
    if (samples == 0 || found * 2 >= samples)
        return std::nullopt;
    const bool groups = list == SampleList::Groups;
    const std::string share =
        found == 0 ? "none of the " + std::to_string(samples)
                   : "only " + std::to_string(found) + " of the " + std::to_string(samples);
    const std::string effect = groups ? "the picture's pies and the NEXUS traits leave them grey"
                                      : "their circles and haplotype rows get no haplogroup";
    return JobWarning{groups ? JobWarning::Check::GroupsSamples : JobWarning::Check::CallsSamples,
                      std::string(groups ? "the groups file " : "the haplogroup calls file ") +
                          path + " names " + share + " samples of the RDF file " + rdf_path + ": " +
                          effect + " (is it the file of another data set?)"};
}

}  // namespace brenn::mjn
