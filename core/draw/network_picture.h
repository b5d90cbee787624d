#pragma once

// The whole drawing step of build-network: read what colours and labels the picture (groups
// file or haplogroup calls, run log and ISOGG table), then write the SVG and PNG files of a
// laid-out network. The inputs are read before anything is written, so a bad groups file
// stops the run with nothing written.

#include <cstddef>
#include <optional>
#include <string>

#include "common/isogg_table.h"
#include "common/job_status.h"
#include "draw/layout.h"
#include "draw/sample_groups.h"
#include "mjn/network.h"
#include "network/run_log_reader.h"

namespace brenn::draw {

enum class ColourBy { Group, Haplogroup };

struct PictureOptions {
    std::string groups_file;       // "SAMPLE_ID GROUP" lines; empty: none
    std::string haplogroups_file;  // the PLINK job's _haplogroups.txt; empty: none
    std::string run_log_file;      // with isogg_file: ISOGG labels on the links
    std::string isogg_file;
    // When both files are given; with only one, that one colours the pies.
    ColourBy colour_by = ColourBy::Group;
};

struct PictureInputs {
    std::optional<SampleGroups> colours;
    std::optional<RunLog> run_log;
    std::optional<IsoggTable> isogg;
};

JobStatus load_picture_inputs(const PictureOptions& options, PictureInputs& inputs);

struct PictureSummary {
    std::size_t groups = 0;           // groups in the legend
    std::size_t unknown_samples = 0;  // samples of the groups file that the network lacks
    std::size_t ungrouped_men = 0;    // men of the network without a group
    std::size_t labelled_links = 0;   // links with an ISOGG label
};

JobStatus write_network_picture(const mjn::Network& network, const Layout& layout,
                                const PictureInputs& inputs, const std::string& svg_path,
                                const std::string& png_path, PictureSummary& summary);

}  // namespace brenn::draw
