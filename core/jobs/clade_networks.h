#pragma once

// The network build as the command line and the window start it, with the clades: without
// --clade or --per-clade it is one build of every man, which also writes the clade table
// ("<stem>_clades.tsv") when the picture names clades on its links (--run-log and --isogg)
// or a founder is set by hand. --clade builds the network of that clade's men only, into the
// output folder, with its table. --per-clade runs the same build once per clade, each into a
// folder of its own named after the clade (every file the build writes, and the clade's
// table), and then writes into the output folder the contact sheet of all the clades
// (clades.svg, clades.png; draw/contact_sheet.h) and the table of every clade dated. The calls, the
// picture's inputs and the RDF file are read once, before any build; a clade name the calls do not
// reach stops the run before anything is built.

#include <cstddef>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "common/job_status.h"
#include "formats/clades_table.h"
#include "jobs/build_network_job.h"

namespace brenn::mjn {

struct CladeNetwork {
    std::string clade;   // empty: the network of every man
    std::string folder;  // where its files went
    BuildNetworkSummary build;
};

struct CladeNetworksSummary {
    bool split = false;  // --clade or --per-clade
    std::vector<CladeNetwork> networks;
    std::vector<CladeTableRow> clades;  // every clade dated (or not), network by network
    bool years = false;                 // a clock was given
    std::size_t uncalled_men = 0;       // men of the RDF file without a call: in no clade
    std::size_t above_level = 0;        // called men of no clade of the level
    std::string unknown_clade;          // set with a failure: a usage error's text
    std::string sheet_svg, sheet_png, table;
    std::vector<std::string> files_written;  // every file, in the order written
};

// The one line the summary and the methods record give when no clock turns mutations into
// years.
extern const char* const kNoYearsNote;

JobStatus run_clade_networks(const BuildNetworkParams& params, CladeNetworksSummary* summary,
                             const JobControl* control = nullptr);

}  // namespace brenn::mjn
