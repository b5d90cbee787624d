#pragma once

// The drawing step of the network build: read what colours and labels the picture (the
// haplogroup calls, the run log and the ISOGG table; the groups file the build has read
// already), then make the SVG picture of the laid-out network as text. The build reads every
// input before it writes anything, makes the SVG with its other files, writes them, and then
// renders the PNG from the SVG (raster_files.h).

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "common/job_status.h"
#include "draw/layout.h"
#include "draw/sample_groups.h"
#include "draw/svg_picture.h"
#include "formats/isogg_table.h"
#include "formats/run_log.h"
#include "mjn/network.h"

namespace brenn::draw {

enum class ColourBy { Group, Supergroup, Haplogroup };

struct PictureOptions {
    std::string haplogroups_file;  // the PLINK job's _haplogroups.txt; empty: none
    std::string run_log_file;      // with isogg_file: ISOGG labels on the links
    std::string isogg_file;
    // With both groups and haplogroup calls; with only one of them, that one colours the pies.
    ColourBy colour_by = ColourBy::Group;
    std::string colours_file;  // GROUP #RRGGBB lines (formats/colour_table.h); empty: none
    PictureStyle style;
};

struct PictureInputs {
    std::optional<SampleGroups> colours;
    // The hover text's: the groups file when the haplogroups colour the pies (none: no groups
    // file), and every man's called haplogroup when calls are given.
    std::optional<SampleGroups> hover_groups;
    bool pies_by_haplogroup = false;
    std::map<std::string, std::string> haplogroup_of;
    std::optional<RunLog> run_log;
    std::optional<IsoggTable> isogg;
};

// `groups` is the groups file as the build read it from `groups_path` (empty: none given).
JobStatus load_picture_inputs(const PictureOptions& options, const mjn::GroupsTable& groups,
                              const std::string& groups_path, PictureInputs& inputs);

struct PictureSummary {
    std::string colour_heading;       // "Groups", "Haplogroups"; empty: plain circles
    std::size_t groups = 0;           // entries of the legend (without the grey one)
    std::size_t unknown_samples = 0;  // samples of the groups or calls file not in the network
    std::size_t ungrouped_men = 0;    // men of the network without a group
    std::size_t labelled_links = 0;   // links with an ISOGG label
};

SvgPicture make_picture(const mjn::Network& network, const Layout& layout,
                        const PictureInputs& inputs, const PictureStyle& style,
                        PictureSummary& summary);

}  // namespace brenn::draw
