#pragma once

// The contact sheet of a per-clade run, "clades.svg": every clade's network in one picture,
// panels in rows in the order given, so that the clades can be compared at a glance as a
// paper sets them side by side. Comparison needs one scale and one key: every panel is
// drawn at the same node scale (sheet_scale(): a man's circle is as large in each panel), its
// groups take their colours from one list of all the panels' groups, sorted by name, and one
// legend beside the grid names each group with its men over the whole sheet. Each panel is
// the network's own picture without its legend, placed with a translate-and-scale group, so
// that what a panel shows is what the clade's own picture shows. The window's hover text
// reads the clades' own pictures, not the sheet.

#include <string>
#include <vector>

#include "draw/layout.h"
#include "draw/sample_groups.h"
#include "draw/svg_picture.h"
#include "mjn/network.h"

namespace brenn::draw {

struct SheetPanel {
    const mjn::Network* network = nullptr;
    const Layout* layout = nullptr;
    std::vector<std::string> link_labels;  // one per link, or empty for none
};

// The factor every panel is drawn at, the same for all. One for now: a panel's circles are
// as large as in the clade's own picture.
double sheet_scale(const std::vector<SvgPicture>& panels);

// `colours` null: plain circles and no legend.
SvgPicture draw_contact_sheet(const std::vector<SheetPanel>& panels, const SampleGroups* colours,
                              const std::string& title);

}  // namespace brenn::draw
