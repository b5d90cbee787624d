#pragma once

// The population tables from start to end, as `brenn stats` and the window's Statistics page
// run them: read the RDF file, the groups file and the haplogroup calls; apply the network
// build's missing-data rule (mjn/missing_data.h, the same function, so that the statistics
// count the characters and filled calls the network is built on); count the men of each
// haplotype per population; compute the frequencies, diversities, AMOVA, pairwise Phi_ST and
// its scaling (core/stats); make every table, the workbook and the figures as text; and only
// then create the output folder and write them, then the PNG copies and the methods record.
// Bad input stops the job before any file is touched, naming the file. A cancel request takes
// effect between steps and between files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "common/job_status.h"
#include "common/methods_record.h"
#include "formats/table_files.h"
#include "haplogroups/haplogroup_levels.h"
#include "mjn/missing_data.h"

namespace brenn {

struct StatsParams {
    std::string rdf_path;
    std::string groups_path;       // SAMPLE GROUP [SUPERGROUP]
    std::string haplogroups_path;  // optional: the PLINK job's _haplogroups.txt
    std::string out_dir;           // created with its parents when missing
    HaplogroupLevel level;
    std::size_t permutations = 1023;
    std::uint64_t seed = 1;
    mjn::MissingDataPolicy missing;  // build-network's defaults
    unsigned threads = 0;            // 0: one per core, at most eight
    RunOrigin origin;                // for the methods record
};

// Every file of a run, in the output folder; the one place their names are made.
struct StatsOutputs {
    std::string frequencies, frequencies_percent, diversity, amova, phi, pairwise, mds, haplotypes,
        workbook, frequency_svg, frequency_png, mds_svg, mds_png, methods;
};
StatsOutputs stats_outputs(const std::string& out_dir);

struct PhiLine {
    std::string design, statistic;
    double value = 0, p_value = 0;
    std::size_t permutations = 0;
    bool exact = false;
};

struct StatsSummary {
    std::size_t samples_read = 0;       // RDF samples
    std::size_t grouped_samples = 0;    // of them, with a population
    std::size_t ungrouped_samples = 0;  // RDF samples the groups file does not list
    std::size_t dropped_samples = 0;    // by the missing-data rule
    std::size_t unknown_group_ids = 0;  // groups-file IDs that name no RDF sample
    std::size_t unknown_call_ids = 0;   // calls-file IDs that name no RDF sample
    std::size_t uncalled_men = 0;       // grouped men without a call (counted unassigned)
    std::size_t populations = 0, supergroups = 0;
    std::size_t characters_in_file = 0, characters_used = 0, filled_calls = 0;
    std::size_t haplotypes = 0;
    std::size_t men = 0;  // in the diversity and AMOVA tables
    std::vector<PhiLine> phis;
    double share1 = 0, share2 = 0;  // the scaling's axes; 0 when none was drawn
    std::vector<std::string> warnings;
    std::vector<TextTable> tables;  // as written, for the window's table view (haplotypes aside)
    StatsOutputs outputs;
    std::vector<std::string> files_written;
};

JobStatus run_stats(const StatsParams& params, StatsSummary* summary,
                    const JobControl* control = nullptr);

// The summary lines both shells show, and that the methods record keeps.
std::vector<std::string> stats_summary_lines(const StatsSummary& summary);

}  // namespace brenn
