#pragma once

// Dating a diagram file built elsewhere (the external network program's FDI, or Brenn's):
// the men below a node the user names, which for a network rooted there is every man of
// it, counted by TAXON_FREQUENCY. The node is named as the file spells it, with or without
// the blanks the network program pads names with ("mv   1", "mv1", "H_12").

#include <optional>
#include <string>

#include "common/job_status.h"
#include "dating/clade_age.h"
#include "formats/clades_table.h"
#include "formats/fdi_diagram.h"

namespace brenn::dating {

// The taxon `name` means; nothing when no taxon has that name.
std::optional<std::size_t> find_taxon(const FdiDiagram& diagram, const std::string& name);

// The table row of the men of `diagram` dated from the taxon `root` (whose name is the
// row's clade and founder). `file` names the diagram in the failure when `root` is none of
// its taxa.
JobStatus date_diagram(const FdiDiagram& diagram, const std::string& file, const std::string& root,
                       const std::optional<MolecularClock>& clock, CladeTableRow& row);

}  // namespace brenn::dating
