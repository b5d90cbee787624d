#pragma once

// What a sample ID or SNP name must not hold to be written into the RDF file: its lines are
// ";"-separated (">ID;1;;;;;;;", the column names of line 2), so a ";" inside an ID splits one
// record into two fields (an ID "HG00559;2" reads as a record of frequency 2) and one inside a
// SNP name gives a header with more names than weights; a control byte is no text at all. The
// readers of genotype files refuse such text where they read it, naming file, line and text.

#include <string>
#include <string_view>

namespace brenn {

// Why `text` (a sample ID or SNP name, `what` saying which) cannot go into the RDF file, or
// empty when it can: "the sample ID 'HG00559;2' holds ';', the RDF file's separator".
std::string rdf_name_fault(std::string_view what, std::string_view text);

}  // namespace brenn
