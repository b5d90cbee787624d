#pragma once

// The stacked bar chart of the haplogroup shares: one bar per row of the frequency table
// (populations, then supergroups, then all men, a gap between the levels), each bar split
// into its haplogroups' shares from the top down in tree order, in the picture's palette
// (palette.h; "unassigned" grey), a percent axis at the left, the rows' names under the bars
// and a legend naming every haplogroup at the right. Every bar segment is a <rect> of class
// "share" carrying its row, haplogroup and men as data- attributes, so tests can read the
// chart back. Plain shapes and text only, as the network picture (svg_writer.h).

#include "draw/svg_picture.h"
#include "stats/haplogroup_frequencies.h"

namespace brenn::draw {

SvgPicture draw_frequency_chart(const stats::FrequencyTable& table, std::string_view title);

}  // namespace brenn::draw
