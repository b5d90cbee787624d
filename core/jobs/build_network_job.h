#pragma once

// The network build from start to end, as the command line and the window run it: check that
// every output can be made (the output folder is created when missing), read the RDF file
// (and the groups file), apply the missing-data policy, build the median-joining network,
// make every output file as text and write them under temporary names, put in place once all
// are complete. Bad input stops the job with the file and line named, and a run that fails or
// is stopped leaves every old file as it was and no new one (nor a folder it made).
// A caller following the job sees its steps, the network build round by round; a cancel
// request takes effect between steps, between the build's spanning networks and between the
// files written.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/job_control.h"
#include "common/job_status.h"
#include "common/job_warning.h"
#include "common/methods_record.h"
#include "common/staged_outputs.h"
#include "draw/layout.h"
#include "draw/network_picture.h"
#include "jobs/clade_options.h"
#include "mjn/median_joining.h"
#include "mjn/missing_data.h"

namespace brenn::mjn {

// Output files as (path, text), in the order they are written.
using OutputFiles = std::vector<std::pair<std::string, std::string>>;
// Files a caller makes from the finished, laid-out network (the clade table), added to the
// build's own before any is written, so that they are written, guarded and reported alike.
using ExtraFiles =
    std::function<JobStatus(const Network& network, const draw::Layout& layout, OutputFiles&)>;

struct BuildNetworkParams {
    std::string rdf_path;
    std::string out_dir;       // created with its parents when missing
    std::int64_t epsilon = 0;  // weighted units
    MissingDataPolicy missing;
    std::string groups_path;  // optional: SAMPLE_ID GROUP lines for the NEXUS traits and pies
    bool picture = true;      // STEM.svg and STEM.png
    std::string layout_path;  // optional: an FDI whose coordinates the layout keeps
    draw::PictureOptions picture_options;
    unsigned threads = 0;  // 0: one per core, at most eight
    MjLimits limits;
    // One network per clade and the clades' ages (jobs/clade_networks.h runs them).
    CladeOptions clades;
    // Set by the per-clade driver for each of its builds: only these men of the RDF file
    // (empty: every man), the network's name (empty: the RDF file's stem) and its files.
    std::vector<std::string> only_samples;
    std::string network_name;
    ExtraFiles extra_files;
    std::vector<std::string> extra_outputs;  // the paths extra_files makes, staged with the rest
    // A caller that runs several builds as one run (the clades' networks) stages all their
    // outputs at once: it checks them first and puts them in place when every build has
    // succeeded. Null: the build stages its own.
    const StagedOutputs* staged = nullptr;
    // The picture's inputs when the caller has read them already (once for all its builds);
    // null: the build reads them from picture_options.
    const draw::PictureInputs* picture_inputs = nullptr;
    RunOrigin origin;  // for the methods record
};

struct BuildNetworkOutputs {
    std::string fdi, sta, haplotypes, nexus, graphml, svg, png;
    std::string methods;  // STEM_methods.txt
};

// The output paths for an RDF file in a folder: named after the RDF file's stem.
BuildNetworkOutputs build_network_outputs(const std::string& rdf_path, const std::string& out_dir);

// Wall time of each step of a run, in seconds: a slow run can be explained afterwards.
struct BuildNetworkTimes {
    double read = 0;      // the RDF file (and the groups and calls files)
    double fill = 0;      // the missing-data policy and the fill
    double spanning = 0;  // the spanning networks, with the distances and the median removals
    double medians = 0;   // the search for new medians
    double layout = 0;
    double write = 0;  // making and writing the files
};

struct BuildNetworkSummary {
    std::size_t samples_read = 0;
    std::size_t samples_kept = 0;
    std::vector<std::string> dropped_samples;  // IDs
    std::size_t characters_in_file = 0;
    std::size_t characters_used = 0;
    std::vector<std::string> left_out_missing;  // short names, too many missing calls
    std::vector<std::string> left_out_states;   // more than two states
    std::size_t left_out_invariant = 0;         // characters that do not vary
    std::size_t filled_calls = 0;
    std::size_t patterns = 0;  // distinct call patterns of the kept samples
    std::size_t haplotypes = 0;
    std::size_t medians = 0;
    std::size_t links = 0;
    std::size_t length = 0;  // mutations on all links
    std::int64_t weighted_length = 0;
    std::vector<std::string> recurrent;  // characters on more than one link
    std::size_t ungrouped_samples = 0;   // samples the groups file does not list
    std::size_t uncalled_samples = 0;    // samples the haplogroup calls do not list
    JobWarnings warnings;                // inputs that do not fit the RDF file
    draw::PictureSummary picture;        // when a picture was drawn
    BuildNetworkOutputs outputs;
    std::vector<std::string> files_written;
    BuildNetworkTimes seconds;
};

// The files a build writes, in the order it writes them, and the files it reads.
std::vector<std::string> build_network_output_paths(const BuildNetworkParams& params);
std::vector<std::string> build_network_input_paths(const BuildNetworkParams& params);

JobStatus run_build_network(const BuildNetworkParams& params, BuildNetworkSummary* summary,
                            const JobControl* control = nullptr);

}  // namespace brenn::mjn
