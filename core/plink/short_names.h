#pragma once

// The short names of the RDF columns: the name under which the network program knows each
// haplotype SNP, at most eight characters, written alike into the RDF header and the run
// log's first line (the NETWORK job maps the network's names back through that line). By
// default a short name is the last eight characters of the SNP's name; SNPs whose cut names
// clash (array data full of "." names, long names that end alike) cannot be told apart by
// the network program (which would map every mutation of a clash to one SNP), so each SNP of
// a clash gets a name of its own made from its position instead; data without a clash keep the
// cut names exactly. Costs one set of names per run.

#include <string>
#include <vector>

namespace brenn {

// Short names of the columns named `names` at `positions`. With `unique`, every name whose
// cut form more than one column shares is replaced by the column's position (its last
// eight characters), and where that is taken too, by a shorter tail of the position with
// "_1", "_2", … appended; names that clash with no other keep their cut form.
std::vector<std::string> column_short_names(const std::vector<std::string>& names,
                                            const std::vector<std::string>& positions, bool unique);

}  // namespace brenn
