#include "stats/stats_tables.h"

#include <charconv>
#include <cmath>

namespace brenn::stats {

namespace {

std::string fixed_two(double value) {
    char text[64];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, end);
}

std::string optional_cell(const std::optional<double>& value) {
    return value ? number_cell(*value) : "NA";
}

}  // namespace

std::string number_cell(double value) {
    if (!std::isfinite(value))
        return "NA";
    if (value == 0)
        value = 0;  // no "-0"
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

std::string design_name(AmovaDesign design) {
    return design == AmovaDesign::Populations ? "populations" : "groups";
}

TextTable frequency_counts_table(const FrequencyTable& table) {
    TextTable t{"frequencies", {}};
    std::vector<std::string> header = {"level", "group", "n"};
    header.insert(header.end(), table.labels.begin(), table.labels.end());
    t.rows.push_back(std::move(header));
    for (const FrequencyRow& row : table.rows) {
        std::vector<std::string> cells = {row.level, row.group, std::to_string(row.men)};
        for (std::size_t c : row.counts)
            cells.push_back(std::to_string(c));
        t.rows.push_back(std::move(cells));
    }
    return t;
}

TextTable frequency_percent_table(const FrequencyTable& table) {
    TextTable t = frequency_counts_table(table);
    t.name = "frequencies_percent";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const FrequencyRow& row = table.rows[r];
        for (std::size_t k = 0; k < row.counts.size(); ++k)
            t.rows[r + 1][3 + k] = fixed_two(100.0 * static_cast<double>(row.counts[k]) /
                                             static_cast<double>(row.men));
    }
    return t;
}

TextTable diversity_table(const std::vector<DiversityRow>& rows) {
    TextTable t{"diversity",
                {{"level", "group", "n", "haplotypes", "segregating", "h", "h_sd", "pi", "pi_sd"}}};
    for (const DiversityRow& r : rows) {
        const Diversity& d = r.diversity;
        t.rows.push_back({r.level, r.group, std::to_string(d.men), std::to_string(d.haplotypes),
                          std::to_string(d.segregating), optional_cell(d.h), optional_cell(d.h_sd),
                          optional_cell(d.pi), optional_cell(d.pi_sd)});
    }
    return t;
}

TextTable amova_table(const std::vector<AmovaResult>& results) {
    TextTable t{"amova",
                {{"design", "source", "df", "sum_of_squares", "variance_component", "percent"}}};
    for (const AmovaResult& r : results)
        for (const AmovaSource& s : r.sources)
            t.rows.push_back({design_name(r.design), s.source, std::to_string(s.df),
                              number_cell(s.sum_of_squares), number_cell(s.variance_component),
                              number_cell(s.percent)});
    return t;
}

TextTable phi_table(const std::vector<AmovaResult>& results) {
    TextTable t{"phi", {{"design", "statistic", "value", "p_value", "permutations"}}};
    for (const AmovaResult& r : results)
        for (const PhiStatistic& p : r.phis)
            t.rows.push_back({design_name(r.design), p.statistic, number_cell(p.value),
                              number_cell(p.p_value), std::to_string(p.permutations)});
    return t;
}

TextTable pairwise_table(const PopulationSample& sample, const PairwisePhi& pairs) {
    TextTable t{"pairwise_phi_st", {}};
    std::vector<std::string> header = {""};
    for (std::size_t p : pairs.populations)
        header.push_back(sample.populations[p]);
    t.rows.push_back(std::move(header));
    for (std::size_t i = 0; i < pairs.populations.size(); ++i) {
        std::vector<std::string> row = {sample.populations[pairs.populations[i]]};
        for (std::size_t j = 0; j < pairs.populations.size(); ++j)
            row.push_back(i == j  ? "-"
                          : j < i ? number_cell(pairs.phi_st[i][j])
                                  : number_cell(pairs.p_value[i][j]));
        t.rows.push_back(std::move(row));
    }
    return t;
}

TextTable scaling_table(const PopulationSample& sample, const std::vector<std::size_t>& populations,
                        const Scaling& scaling) {
    TextTable t{"mds", {{"population", "supergroup", "axis1", "axis2"}}};
    for (std::size_t i = 0; i < populations.size(); ++i) {
        const std::size_t p = populations[i];
        t.rows.push_back({sample.populations[p],
                          sample.two_levels() ? sample.supergroups[sample.supergroup_of[p]] : "-",
                          number_cell(scaling.axis1[i]), number_cell(scaling.axis2[i])});
    }
    return t;
}

TextTable haplotype_table(const PopulationSample& sample) {
    TextTable t{"haplotypes", {}};
    std::vector<std::string> header = {"haplotype", "sequence"};
    header.insert(header.end(), sample.populations.begin(), sample.populations.end());
    t.rows.push_back(std::move(header));
    std::vector<std::vector<std::size_t>> men(
        sample.haplotypes(), std::vector<std::size_t>(sample.populations.size(), 0));
    for (std::size_t p = 0; p < sample.populations.size(); ++p)
        for (const HaplotypeCount& c : sample.counts[p])
            men[c.haplotype][p] = c.men;
    for (std::size_t h = 0; h < sample.haplotypes(); ++h) {
        std::vector<std::string> row = {"H" + std::to_string(h + 1), sample.sequences[h]};
        for (std::size_t n : men[h])
            row.push_back(std::to_string(n));
        t.rows.push_back(std::move(row));
    }
    return t;
}

}  // namespace brenn::stats
