#pragma once

// `brenn draw`: redraws a diagram file (FDI), Brenn's own or the network program's, at its own
// coordinates, with the picture options of build-network, into DIR/STEM.svg and DIR/STEM.png.
// The pies come from the groups file when one is given (each taxon's men from the haplotype
// table build-network wrote beside the FDI, STEM_haplotypes.tsv), and otherwise from the
// diagram's own pie colours, so that a recoloured network-program diagram keeps its colours.
// Everything is read before the folder is made and anything is written.

#include <cstddef>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "common/job_status.h"
#include "draw/network_picture.h"
#include "draw/taxon_pies.h"
#include "formats/fdi_diagram.h"

namespace brenn {

struct DrawParams {
    std::string fdi_path;
    std::string out_dir;
    std::string groups_path;      // optional: SAMPLE_ID GROUP [SUPERGROUP]
    std::string haplotypes_path;  // with groups; empty: STEM_haplotypes.tsv beside the FDI
    draw::PictureOptions picture_options;
};

struct DrawSummary {
    std::size_t taxa = 0, medians = 0, links = 0;
    draw::PictureSummary picture;
    std::string svg, png;
    std::vector<std::string> files_written;
};

JobStatus run_draw(const DrawParams& params, DrawSummary* summary,
                   const JobControl* control = nullptr);

// The diagram as a network (one character per distinct mutation name), its coordinates as a
// layout (moved so that every circle lies within the layout's box), and pies of its own
// colours (a legend entry per colour, by hex code, when the observed taxa carry more than one).
mjn::Network diagram_network(const FdiDiagram& diagram, const std::string& name);
draw::Layout diagram_layout(const FdiDiagram& diagram, const mjn::Network& net);
draw::TaxonPies diagram_pies(const FdiDiagram& diagram, const mjn::Network& net);

// The haplotype table build-network writes (taxon, frequency, comma-separated samples, one
// header line): taxon name -> its samples.
JobStatus read_haplotype_samples(
    const std::string& path, std::vector<std::pair<std::string, std::vector<std::string>>>& rows);

}  // namespace brenn
