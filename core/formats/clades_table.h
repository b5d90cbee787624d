#pragma once

// The clade table, "<stem>_clades.tsv": the age of each clade of a network, one line a
// clade, TAB-separated under one header line:
//
//   clade  short_name  founder  men  haplotypes  rho  sigma  years  years_low  years_high  note
//
// clade is the ISOGG longhand (or the major letter, or the root taxon's name for a diagram
// dated by hand); short_name is like R-M269 ("-" when none is known); founder the taxon the
// clade is dated from; rho and sigma are in mutations, three decimals; the years are whole
// numbers, empty unless a clock was given; note says why a clade has no date (then founder,
// rho and sigma are empty too) or is empty. `brenn date` prints the same table.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brenn {

struct CladeTableRow {
    std::string clade;
    std::string short_name;
    std::string founder;  // empty when not dated
    std::size_t men = 0;
    std::size_t haplotypes = 0;
    std::optional<double> rho;
    std::optional<double> sigma;
    std::optional<double> years;
    std::optional<double> years_low;
    std::optional<double> years_high;
    std::string note;
};

inline constexpr const char* kCladeTableHeader =
    "clade\tshort_name\tfounder\tmen\thaplotypes\trho\tsigma\tyears\tyears_low\tyears_high\tnote";

// "<stem>_clades.tsv".
std::string clades_table_name(const std::string& stem);

// The whole file: the header and one line per row, each ending in '\n'.
std::string clades_table_text(const std::vector<CladeTableRow>& rows);

}  // namespace brenn
