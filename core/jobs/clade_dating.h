#pragma once

// The clade table of one built network: every clade the picture names on a link (the ISOGG
// labels of draw/link_labels.h), dated from the end of that link on its men's side, and the
// network's own clade when it was built for one (a per-clade panel), dated from where the
// clades below it branch off (dating/clade_founder.h). A founder named by hand (--root
// CLADE=TAXON) stands for the rule. A clade's men are the men whose call is the clade or
// below it; without the calls no side of a link can be told, and the note says so. A founder
// named for the network's own name dates every man of it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dating/clade_age.h"
#include "dating/dating_graph.h"
#include "formats/clades_table.h"
#include "formats/isogg_table.h"
#include "formats/run_log.h"
#include "haplogroups/clade_members.h"
#include "mjn/network.h"

namespace brenn::mjn {

struct DatingInputs {
    const CladeCalls* calls = nullptr;  // null: no haplogroup calls given
    const RunLog* run_log = nullptr;    // both null: no ISOGG labels
    const IsoggTable* isogg = nullptr;
    std::map<std::string, std::string> roots;  // clade (as written or resolved) -> taxon name
    std::optional<dating::MolecularClock> clock;
};

// The dating graph of a network: each taxon's men of the clade `in_clade` says (every man
// when it is null), each link's mutations.
dating::DatingGraph dating_graph(const Network& network,
                                 const std::function<bool(const std::string&)>* in_clade);

// `own`: the clade the network was built for, or null for a network of every man.
std::vector<CladeTableRow> date_network_clades(const Network& network, const DatingInputs& inputs,
                                               const CladeMembers* own);

// Fills founder, rho, sigma and the years of `row` from the founder's taxon, or its note.
void fill_age(const dating::DatingGraph& graph, std::size_t founder,
              const std::string& founder_name, const std::optional<dating::MolecularClock>& clock,
              CladeTableRow& row);

}  // namespace brenn::mjn
