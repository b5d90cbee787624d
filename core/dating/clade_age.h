#pragma once

// The age of a clade from its network, as rho and sigma (Forster et al. 1996; Saillard et
// al. 2000, Am J Hum Genet 67:718-726). Rho is the mean, over the clade's n men, of the
// mutations between the founder and each man's haplotype along the shortest path through the
// network. Sigma is its standard error from the tree those shortest paths form:
//
//   sigma^2 = (1/n^2) * sum over the tree's links l of k_l * m_l^2,
//
// k_l the mutations on link l and m_l the clade's men below it. Where a reticulation offers
// several shortest paths, the tree takes the one through the lowest-numbered taxon (see
// dating_graph.h), so a man is counted below exactly one link at every level.
//
// Both are in mutations. Years need a clock: T = rho / (R * L) for a rate R per base pair per
// year on L base pairs of callable sequence, and T -/+ sigma / (R * L). Array SNPs are
// ascertained, not sampled, so counts on them are not proportional to time; the caller asks
// for years only when the user gives both numbers.

#include <cstddef>
#include <string>

#include "dating/dating_graph.h"

namespace brenn::dating {

struct CladeAge {
    std::size_t men = 0;         // n
    std::size_t haplotypes = 0;  // taxa holding at least one of them
    std::size_t unreached = 0;   // men the founder has no path to, left out of n
    double rho = 0;
    double sigma = 0;
};

// Dates the men of `graph` from `founder`; men in a part of the network the founder has no
// path to are left out and counted. Empty `why_not` on success; otherwise it says why the
// clade has no date ("no men").
CladeAge date_clade(const DatingGraph& graph, std::size_t founder, std::string& why_not);

struct MolecularClock {
    double rate = 0;         // mutations per base pair per year
    double callable_bp = 0;  // base pairs the calls were made on
};

struct CladeYears {
    double years = 0;
    double low = 0;   // (rho - sigma) / (R * L)
    double high = 0;  // (rho + sigma) / (R * L)
};

CladeYears clade_years(const CladeAge& age, const MolecularClock& clock);

// The table's note on a dated clade: "" or "2 men not connected to the founder, left out".
std::string age_note(const CladeAge& age);

}  // namespace brenn::dating
