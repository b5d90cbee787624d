#include "formats/clades_table.h"

#include <charconv>
#include <cmath>

namespace brenn {

namespace {

// Fixed decimals, the same bytes on every machine and locale; "-0.000" written as "0.000".
std::string fixed(double value, int decimals) {
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    char buffer[48];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string or_empty(const std::optional<double>& value, int decimals) {
    return value ? fixed(*value, decimals) : std::string();
}

}  // namespace

std::string clades_table_name(const std::string& stem) {
    return stem + "_clades.tsv";
}

std::string clades_table_text(const std::vector<CladeTableRow>& rows) {
    std::string out = kCladeTableHeader;
    out += '\n';
    for (const CladeTableRow& r : rows) {
        const std::string fields[] = {r.clade.empty() ? "-" : r.clade,
                                      r.short_name.empty() ? "-" : r.short_name,
                                      r.founder,
                                      std::to_string(r.men),
                                      std::to_string(r.haplotypes),
                                      or_empty(r.rho, 3),
                                      or_empty(r.sigma, 3),
                                      or_empty(r.years, 0),
                                      or_empty(r.years_low, 0),
                                      or_empty(r.years_high, 0),
                                      r.note};
        for (std::size_t f = 0; f < std::size(fields); ++f) {
            if (f > 0)
                out += '\t';
            out += fields[f];
        }
        out += '\n';
    }
    return out;
}

}  // namespace brenn
