#include "jobs/data_checks.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "common/fields.h"
#include "jobs/plink_job.h"
#include "plink/snp_filters.h"

namespace brenn {

namespace {

std::string count_of(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Chromosome codes in the order a reader expects them: numbers by value, then other codes
// by text.
struct CodeOrder {
    bool operator()(const std::string& a, const std::string& b) const {
        const bool a_number = !a.empty() && a.find_first_not_of("0123456789") == std::string::npos;
        const bool b_number = !b.empty() && b.find_first_not_of("0123456789") == std::string::npos;
        if (a_number != b_number)
            return a_number;
        if (a_number && a.size() != b.size())
            return a.size() < b.size();
        return a < b;
    }
};

}  // namespace

std::optional<JobWarning> sex_code_warning(const PlinkSummary& s, bool infer_sex) {
    if (infer_sex || s.ignored_samples == 0)
        return std::nullopt;
    const std::size_t samples =
        s.male_samples + s.inferred_male_samples + s.female_samples + s.ignored_samples;
    return JobWarning{JobWarning::Check::SexCodes,
                      std::to_string(s.ignored_samples) + " of " +
                          count_of(samples, "sample has", "samples have") +
                          " no sex code and none was inferred",
                      JobWarning::Fix::InferSex};
}

std::optional<JobWarning> no_haplotype_warning(const PlinkSummary& s, bool y_only) {
    if (s.haplotype_snps > 0)
        return std::nullopt;
    if (s.snp_count == 0) {
        return JobWarning{JobWarning::Check::NoHaplotypeSnps,
                          y_only ? "no SNP of the data is on chromosome Y: the RDF file has no "
                                   "column"
                                 : "the data hold no SNP: the RDF file has no column"};
    }
    std::string cause = "no haplotype SNP is left of " + count_of(s.snp_count, "SNP", "SNPs");
    if (s.male_samples + s.inferred_male_samples == 0) {
        cause += " (there is no male sample)";
    } else {
        cause += " (" + std::to_string(s.female_detected_snps) + " female-detected, " +
                 std::to_string(s.heterozygous_snps) + " heterozygous, " +
                 std::to_string(s.high_missing_snps) + " high-missing, " +
                 std::to_string(s.multi_allelic_snps) + " multi-allelic, " +
                 std::to_string(s.invariant_snps) + " invariant)";
    }
    return JobWarning{JobWarning::Check::NoHaplotypeSnps, cause + ": the RDF file has no column"};
}

std::optional<JobWarning> non_y_warning(const std::vector<std::string>& chromosomes,
                                        std::string_view what) {
    std::map<std::string, std::size_t, CodeOrder> by_code;
    std::size_t other = 0;
    for (const std::string& code : chromosomes) {
        if (is_y_chromosome(code))
            continue;
        ++by_code[code];
        ++other;
    }
    if (other == 0)
        return std::nullopt;
    std::string counts;
    for (const auto& [code, n] : by_code) {
        if (!counts.empty())
            counts += ", ";
        counts += code + ": " + std::to_string(n);
    }
    return JobWarning{JobWarning::Check::NonYChromosomes,
                      std::to_string(other) + " of " + std::to_string(chromosomes.size()) + " " +
                          std::string(what) + " are not on chromosome Y (" + counts + ")",
                      JobWarning::Fix::YOnly};
}

std::optional<JobWarning> isogg_build_warning(const std::vector<std::string>& chromosomes,
                                              const std::vector<std::string>& positions,
                                              const IsoggTable& isogg) {
    if (isogg.row_count() == 0)
        return std::nullopt;
    std::size_t y_snps = 0;
    std::size_t found = 0;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        if (k < chromosomes.size() && !is_y_chromosome(chromosomes[k]))
            continue;
        ++y_snps;
        found += isogg.contains(positions[k]) ? 1 : 0;
    }
    // Array and sequencing data of one build find most of their Y positions in the table
    // (2107 of 2366 for the 1000 Genomes MEGA set); another build finds almost none.
    if (y_snps == 0 || found * 5 >= y_snps)
        return std::nullopt;
    const std::string share =
        found == 0 ? "none of the " + std::to_string(y_snps)
                   : "only " + std::to_string(found) + " of " + std::to_string(y_snps);
    return JobWarning{JobWarning::Check::IsoggBuild,
                      share +
                          " Y SNP positions are in the ISOGG table: its genome build "
                          "differs from the data's (the reports' ISOGG markers and "
                          "haplogroups stay empty; use a table of the data's build, such "
                          "as GRCh37 or GRCh38)"};
}

std::optional<JobWarning> isogg_layout_warning(const IsoggTable& isogg, const std::string& path) {
    const IsoggLines& lines = isogg.lines();
    if (lines.unsplit * 2 <= lines.data)
        return std::nullopt;
    return JobWarning{JobWarning::Check::IsoggLayout,
                      std::to_string(lines.unsplit) + " of " +
                          count_of(lines.data, "line", "lines") + " of the ISOGG table " + path +
                          " do not split at \";\" into three fields: it is not in the "
                          "marker;position;haplogroup layout (the reports' ISOGG markers and "
                          "haplogroups stay empty)"};
}

std::optional<JobWarning> short_name_clash_warning(const std::vector<std::string>& cut_names,
                                                   const std::string& run_log_path) {
    std::unordered_map<std::string_view, std::size_t> uses;
    for (const std::string& s : cut_names)
        ++uses[s];
    // Clashes in the order of their first column, then the largest first.
    std::vector<std::pair<std::string_view, std::size_t>> clashes;
    std::size_t clashing = 0;
    for (const std::string& s : cut_names) {
        auto it = uses.find(s);
        if (it == uses.end() || it->second < 2)
            continue;
        clashes.emplace_back(it->first, it->second);
        clashing += it->second;
        uses.erase(it);
    }
    if (clashing == 0)
        return std::nullopt;
    std::stable_sort(clashes.begin(), clashes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string examples;
    for (std::size_t i = 0; i < clashes.size() && i < 3; ++i) {
        if (!examples.empty())
            examples += ", ";
        examples +=
            "'" + std::string(clashes[i].first) + "' \u00d7" + std::to_string(clashes[i].second);
    }
    return JobWarning{JobWarning::Check::ShortNameClash,
                      std::to_string(clashing) +
                          " haplotype SNPs have clashing short names (e.g. " + examples +
                          "): they were renamed by their positions, and the run log " +
                          std::filesystem::path(run_log_path).filename().string() +
                          " maps each short name to its SNP"};
}

std::optional<JobWarning> repeated_sample_warning(const std::vector<RepeatedSample>& repeated,
                                                  const GenotypeSource& source) {
    if (repeated.empty())
        return std::nullopt;
    constexpr std::size_t kExamples = 3;
    std::vector<std::uint64_t> samples;
    for (std::size_t k = 0; k < repeated.size() && k < kExamples; ++k) {
        samples.push_back(repeated[k].first);
        samples.push_back(repeated[k].second);
    }
    const std::vector<std::size_t> lines = source.sample_lines(samples);
    std::string examples;
    for (std::size_t k = 0; 2 * k + 1 < lines.size(); ++k) {
        if (k > 0)
            examples += ", ";
        examples += "'" + repeated[k].id + "'";
        if (lines[2 * k] > 0 && lines[2 * k + 1] > 0)
            examples += std::string(" (") + (k == 0 ? source.sample_list_file() + " " : "") +
                        "lines " + std::to_string(lines[2 * k]) + " and " +
                        std::to_string(lines[2 * k + 1]) + ")";
    }
    if (repeated.size() > kExamples)
        examples += ", \u2026";
    const std::string what =
        repeated.size() == 1
            ? "the sample ID " + examples + " stands twice"
            : std::to_string(repeated.size()) + " sample IDs stand twice or more: " + examples;
    return JobWarning{JobWarning::Check::RepeatedSampleId,
                      what +
                          "; the RDF file holds two records of one name, which the network "
                          "program cannot tell apart"};
}

std::optional<JobWarning> position_text_warning(const std::vector<std::string>& positions) {
    std::size_t odd = 0;
    const std::string* first = nullptr;
    for (const std::string& p : positions) {
        const bool whole = !p.empty() && p.find_first_not_of("0123456789") == std::string::npos;
        if (whole)
            continue;
        ++odd;
        if (first == nullptr)
            first = &p;
    }
    if (odd == 0)
        return std::nullopt;
    return JobWarning{JobWarning::Check::PositionText,
                      std::to_string(odd) + " of " +
                          count_of(positions.size(), "MAP line", "MAP lines") +
                          " give a position that is not a whole number (e.g. '" + *first +
                          "'): it is kept as text and matches no ISOGG or annotation position"};
}

namespace {

bool fix_given(JobWarning::Fix fix, const PlinkParams& params) {
    switch (fix) {
        case JobWarning::Fix::None:
            return false;
        case JobWarning::Fix::InferSex:
            return params.infer_sex;
        case JobWarning::Fix::YOnly:
            return params.y_only;
    }
    return false;
}

}  // namespace

JobWarnings plink_data_warnings(const PlinkCheckInput& in) {
    const GenotypeFormat format = in.params.genotypes.format;
    const char* lines = format == GenotypeFormat::Ped           ? "MAP lines"
                        : format == GenotypeFormat::PlinkBinary ? ".bim lines"
                                                                : "SNPs";
    std::vector<std::optional<JobWarning>> found;
    found.push_back(sex_code_warning(in.summary, in.params.infer_sex));
    found.push_back(no_haplotype_warning(in.summary, in.params.y_only));
    found.push_back(non_y_warning(in.snps.chromosomes, lines));
    // A table in another layout finds no position either; its own warning says why.
    auto layout = isogg_layout_warning(in.isogg, in.params.isogg_file_path);
    if (!layout)
        found.push_back(isogg_build_warning(in.snps.chromosomes, in.snps.positions, in.isogg));
    found.push_back(std::move(layout));
    found.push_back(short_name_clash_warning(in.cut_names, in.params.run_log_path));
    found.push_back(repeated_sample_warning(in.repeated, in.source));
    if (format == GenotypeFormat::Ped)
        found.push_back(position_text_warning(in.snps.positions));

    JobWarnings warnings;
    for (std::optional<JobWarning>& w : found)
        if (w && !fix_given(w->fix, in.params))
            warnings.push_back(std::move(*w));
    return warnings;
}

}  // namespace brenn
