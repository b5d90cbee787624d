#include "jobs/plink_methods.h"

#include <cstdio>
#include <utility>

#include "common/methods_record.h"
#include "common/output_names.h"
#include "genotypes/open_source.h"
#include "jobs/haplogroup_job.h"

namespace brenn {

namespace {

std::string yes_no(bool value) {
    return value ? "yes" : "no";
}

std::vector<std::pair<std::string, std::string>> methods_settings_of(const PlinkParams& p) {
    std::vector<std::pair<std::string, std::string>> settings;
    switch (p.genotypes.format) {
        case GenotypeFormat::Ped:
            settings.emplace_back("PED file", full_path_of(p.genotypes.genotype_file_path));
            settings.emplace_back("MAP file", full_path_of(p.genotypes.map_file_path));
            break;
        case GenotypeFormat::PlinkBinary:
            settings.emplace_back("BED file", full_path_of(p.genotypes.genotype_file_path));
            settings.emplace_back("BIM file", setting_path(p.genotypes.map_file_path));
            settings.emplace_back("FAM file", setting_path(p.genotypes.fam_file_path));
            break;
        case GenotypeFormat::Vcf:
            settings.emplace_back("VCF file", full_path_of(p.genotypes.genotype_file_path));
            settings.emplace_back("Sex file", setting_path(p.genotypes.sex_file_path));
            break;
    }
    settings.emplace_back("ISOGG table", full_path_of(p.isogg_file_path));
    settings.emplace_back("Missing-rate threshold in male samples",
                          setting_number(p.missing_rate_threshold));
    settings.emplace_back("Calling-rate threshold in female samples",
                          setting_number(p.female_call_rate_threshold));
    settings.emplace_back("Samples without sex code",
                          p.infer_sex ? "classified by call rate, female at or below " +
                                            setting_number(p.female_threshold)
                                      : "left out");
    settings.emplace_back("SNP annotation file",
                          p.annotation_enabled ? setting_path(p.annotation_file_path) : "none");
    settings.emplace_back("Y-chromosome SNPs only", yes_no(p.y_only));
    settings.emplace_back("Unique short names", yes_no(p.unique_short_names));
    settings.emplace_back("Haplogroup table", setting_path(p.haplogroup_table_path));
    settings.emplace_back("Run log", full_path_of(p.run_log_path));
    return settings;
}

}  // namespace

std::vector<std::string> plink_summary_lines(const PlinkSummary& s) {
    std::vector<std::string> lines;
    lines.push_back("Samples: " + std::to_string(s.male_samples) + " male, " +
                    std::to_string(s.inferred_male_samples) + " inferred male, " +
                    std::to_string(s.female_samples) + " female, " +
                    std::to_string(s.ignored_samples) + " ignored");
    lines.push_back("SNPs: " + std::to_string(s.snp_count) + " in all; " +
                    std::to_string(s.haplotype_snps) + " haplotype, " +
                    std::to_string(s.female_detected_snps) + " female-detected, " +
                    std::to_string(s.heterozygous_snps) + " heterozygous, " +
                    std::to_string(s.high_missing_snps) + " high-missing, " +
                    std::to_string(s.multi_allelic_snps) + " multi-allelic, " +
                    std::to_string(s.invariant_snps) + " invariant");
    for (std::string& line : source_note_lines(
             {s.skipped_symbolic_records, s.unknown_sex_file_ids, s.several_id_records}))
        lines.push_back(std::move(line));
    if (s.haplogroups_called)
        for (std::string& line : haplogroup_summary_lines(s.haplogroups))
            lines.push_back(std::move(line));
    return lines;
}

JobStatus write_plink_methods(const PlinkParams& params, PlinkSummary& summary,
                              const StagedOutputs& outputs,
                              std::chrono::system_clock::time_point started) {
    MethodsRecord record;
    record.job = "PLINK";
    record.origin = params.origin;
    record.settings = methods_settings_of(params);
    record.started = started;
    record.finished = std::chrono::system_clock::now();
    record.summary = plink_summary_lines(summary);
    record.files = summary.files_written;
    record.warnings = summary.warnings;
    // The haplogroup table's warnings are plain lines; the record lists them with the rest.
    for (const std::string& line : summary.haplogroups.warnings)
        record.warnings.push_back({JobWarning::Check::HaplogroupTable, line});
    const std::string path = plink_methods_path_of(params.output_base);
    if (JobStatus s = write_methods_record(outputs.path(path), record); !s.succeeded())
        return s;
    summary.files_written.push_back(path);
    return JobStatus::ok();
}

}  // namespace brenn
