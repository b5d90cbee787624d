#include "jobs/plink_job.h"

#include <chrono>
#include <memory>

#include "common/job_steps.h"
#include "common/output_guard.h"
#include "common/output_names.h"
#include "formats/annotation_table.h"
#include "formats/haplogroup_calls_file.h"
#include "formats/haplotype_files.h"
#include "formats/isogg_table.h"
#include "formats/run_log.h"
#include "genotypes/open_source.h"
#include "jobs/data_checks.h"
#include "jobs/genotype_steps.h"
#include "jobs/haplogroup_job.h"
#include "jobs/plink_methods.h"
#include "passes/genotype_tally.h"
#include "passes/haplotype_pass.h"
#include "passes/sample_pass.h"
#include "passes/snp_table.h"
#include "passes/tally_pass.h"
#include "plink/qc_reports.h"
#include "plink/short_names.h"
#include "plink/snp_filters.h"

namespace brenn {

namespace {

// The first alleles as text, once the SNP list has confirmed the SNP count: a PED file whose
// first line is one huge run of pairs must not cost a string per pair before it is refused.
std::vector<std::string> first_alleles(const GenotypeTally& tally) {
    std::vector<std::string> alleles;
    alleles.reserve(tally.snp_count());
    for (std::size_t k = 0; k < tally.snp_count(); ++k)
        alleles.push_back(tally.snp(k).first_allele);
    return alleles;
}

// The alleles of the haplotype SNPs, which decide their columns' symbols.
std::vector<ColumnAlleles> column_alleles(const GenotypeTally& tally,
                                          const std::vector<std::uint8_t>& classes) {
    std::vector<ColumnAlleles> alleles(classes.size());
    for (std::size_t k = 0; k < classes.size(); ++k) {
        if (classes[k] & kHaplotype) {
            const SnpTally t = tally.snp(k);
            alleles[k] = {t.first_allele, t.second_allele};
        }
    }
    return alleles;
}

// Lists of men for the reports, each with room for the men the first pass counted at its SNP
// (at the men's mean ID length), all in one block of memory: the second pass then fills them
// without moving them, which on a large data set would copy megabytes of IDs time and again.
ReportedSamples sized_report_lists(const GenotypeTally& tally,
                                   const std::vector<std::uint8_t>& classes) {
    ReportedSamples lists;
    lists.heterozygous_male_ids.assign(classes.size(), {});
    lists.missing_male_ids.assign(classes.size(), {});
    const std::size_t men = std::max<std::size_t>(tally.male_count(), 1);
    // The mean ID length, rounded up, and the separator.
    const std::size_t id_bytes = (tally.male_id_bytes() + men - 1) / men + 1;
    const auto room_of = [&](std::size_t k) -> std::pair<SampleIdList*, std::size_t> {
        const SnpReport report = report_of(classes[k]);
        if (report == SnpReport::Heterozygous)
            return {&lists.heterozygous_male_ids[k], tally.snp(k).heterozygous_males * id_bytes};
        if (report == SnpReport::Missing)
            return {&lists.missing_male_ids[k], tally.snp(k).missing_males * id_bytes};
        return {nullptr, 0};
    };
    std::size_t total = 0;
    for (std::size_t k = 0; k < classes.size(); ++k)
        total += room_of(k).second;
    lists.room.resize(total);
    std::size_t at = 0;
    for (std::size_t k = 0; k < classes.size(); ++k) {
        const auto [list, bytes] = room_of(k);
        if (list != nullptr)
            list->use_room(lists.room.data() + at, bytes);
        at += bytes;
    }
    return lists;
}

QcReportSettings report_settings_of(const PlinkParams& params) {
    QcReportSettings settings;
    settings.output_base = params.output_base;
    settings.female_call_rate_threshold = params.female_call_rate_threshold;
    settings.missing_rate_threshold = params.missing_rate_threshold;
    settings.annotation_enabled = params.annotation_enabled;
    return settings;
}

// Every file the job may write must differ from every file it reads.
JobStatus check_outputs_of(const PlinkParams& params) {
    std::vector<std::string> inputs = genotype_input_paths(params.genotypes);
    inputs.push_back(params.isogg_file_path);
    if (params.annotation_enabled)
        inputs.push_back(params.annotation_file_path);
    std::vector<std::string> outputs = {params.rdf_output_path, params.fasta_output_path,
                                        params.run_log_path,
                                        plink_methods_path_of(params.output_base)};
    if (!params.haplogroup_table_path.empty()) {
        inputs.push_back(params.haplogroup_table_path);
        outputs.push_back(haplogroup_calls_path(params.output_base));
    }
    for (std::string& report : qc_report_paths(report_settings_of(params)))
        outputs.push_back(std::move(report));
    return check_outputs_spare_inputs(inputs, outputs);
}

void summarize(const GenotypeTally& tally, const std::vector<std::uint8_t>& classes,
               PlinkSummary& s) {
    s.male_samples = tally.given_males();
    s.inferred_male_samples = tally.inferred_males();
    s.female_samples = tally.female_count();
    s.ignored_samples = tally.ignored_samples();
    for (std::uint8_t c : classes) {
        if (c == kLeftOut)
            continue;
        ++s.snp_count;
        s.haplotype_snps += (c & kHaplotype) ? 1 : 0;
        s.female_detected_snps += (c & kFemaleDetected) ? 1 : 0;
        s.heterozygous_snps += (c & kHeterozygous) ? 1 : 0;
        s.high_missing_snps += (c & kHighMissing) ? 1 : 0;
        s.multi_allelic_snps += (c & kMultiAllelic) ? 1 : 0;
        s.invariant_snps += (c & kInvariant) ? 1 : 0;
    }
}

// What a run stopped in pass 2 leaves: the files it completed (the run log), and the RDF and
// FASTA files cut short, as a failure there would leave them.
JobStatus cancelled_in_second_pass(const PlinkParams& params,
                                   const std::vector<std::string>& completed) {
    std::string text = "completed before it stopped: ";
    for (const std::string& file : completed)
        text += full_path_of(file) + ", ";
    text.resize(text.size() - 2);
    return JobStatus::cancelled(text + "; cut short: " + full_path_of(params.rdf_output_path) +
                                ", " + full_path_of(params.fasta_output_path) +
                                "; nothing else was written");
}

}  // namespace

JobStatus run_plink_job(const PlinkParams& params, PlinkSummary* summary, const JobControl* control,
                        const ScanSettings& scan) {
    const auto started = std::chrono::system_clock::now();
    PlinkSummary unused;
    PlinkSummary& sum = summary != nullptr ? *summary : unused;
    sum = PlinkSummary{};

    if (JobStatus st = check_outputs_of(params); !st.succeeded())
        return st;

    // Inputs first: nothing is created or truncated until every input has been read and
    // found well-formed (the genotypes a second time excepted).
    AnnotationTable annotation;
    if (params.annotation_enabled && !params.annotation_file_path.empty()) {
        if (JobStatus st = read_annotation_table(params.annotation_file_path, annotation);
            !st.succeeded())
            return st;
    }
    // The ISOGG table is read now and indexed once the SNPs are known, only at their positions.
    std::string isogg_text;
    if (JobStatus st = read_isogg_file(params.isogg_file_path, isogg_text); !st.succeeded())
        return st;
    std::unique_ptr<HaplogroupSites> haplogroup_sites;
    if (!params.haplogroup_table_path.empty()) {
        sum.haplogroups_called = true;
        if (JobStatus st = load_haplogroup_table(params.haplogroup_table_path, haplogroup_sites,
                                                 sum.haplogroups);
            !st.succeeded())
            return st;
    }

    JobSteps steps(control, sum.files_written);
    const bool decodes = opening_decodes(params.genotypes);
    if (decodes)
        steps.plan(kDecodingStep);
    steps.plan(kTallyStep);
    steps.plan(kHaplotypeStep);
    if (haplogroup_sites)
        steps.plan(kHaplogroupStep);

    if (decodes && !steps.begin_next())
        return steps.cancelled();
    std::unique_ptr<GenotypeSource> source;
    SourceNotes notes;
    if (JobStatus st = open_genotype_source(params.genotypes, scan, source, notes, &steps);
        !st.succeeded())
        return st.was_cancelled() ? steps.cancelled() : st;
    sum.skipped_symbolic_records = notes.skipped_symbolic_records;
    sum.unknown_sex_file_ids = notes.unknown_sex_file_ids;

    if (!steps.begin_next())
        return steps.cancelled();
    PassFrame frame{1, scan, &steps};
    GenotypeTally tally(params.infer_sex, params.female_threshold);
    SampleLayout layout;
    if (JobStatus st = tally_samples(*source, frame, tally, layout); !st.succeeded())
        return st.was_cancelled() ? steps.cancelled() : st;
    std::vector<std::uint8_t> classes =
        classify_snps(tally, {params.missing_rate_threshold, params.female_call_rate_threshold});
    SnpList snp_list;
    if (JobStatus st = source->read_snps(snp_list); !st.succeeded())
        return st;
    if (params.y_only)
        leave_out_other_chromosomes(snp_list.chromosomes, classes);
    summarize(tally, classes, sum);
    IsoggTable isogg;
    {
        const LookedUpPositions looked_up(snp_list.positions);
        read_isogg_text(std::move(isogg_text), isogg, &looked_up);
    }

    std::vector<std::string> column_names;
    std::vector<std::string> column_positions;
    for (std::size_t k = 0; k < classes.size(); ++k) {
        if (classes[k] & kHaplotype) {
            column_names.push_back(snp_list.names[k]);
            column_positions.push_back(snp_list.positions[k]);
        }
    }
    const std::vector<std::string> short_names =
        column_short_names(column_names, column_positions, params.unique_short_names);
    sum.warnings = plink_data_warnings({params, sum, snp_list, isogg, short_names});

    // Outputs, in the order whose failures leave the files described in the README: the
    // RDF file, the FASTA file, RDF line 1, the run log, the rest of the RDF header.
    HaplotypeFiles files;
    if (JobStatus st = files.open(params.rdf_output_path, params.fasta_output_path);
        !st.succeeded())
        return st;
    files.write_rdf_title();
    if (JobStatus st =
            write_run_log(params.run_log_path, short_names, column_names, column_positions);
        !st.succeeded())
        return st;
    sum.files_written.push_back(params.run_log_path);
    files.write_rdf_columns(short_names);
    files.end_header();

    if (JobStatus st = source->reopen(); !st.succeeded())
        return st;
    if (!steps.begin_next())
        return cancelled_in_second_pass(params, sum.files_written);
    frame.number = 2;
    ReportedSamples reported = sized_report_lists(tally, classes);
    if (JobStatus st = write_haplotype_records(
            *source, frame, layout, {params.infer_sex, tally.inferred_male_samples()}, classes,
            column_alleles(tally, classes), files, reported);
        !st.succeeded())
        return st.was_cancelled() ? cancelled_in_second_pass(params, sum.files_written) : st;
    if (JobStatus st = files.close(); !st.succeeded())
        return st;
    sum.files_written.push_back(params.rdf_output_path);
    sum.files_written.push_back(params.fasta_output_path);

    SnpTable snps;
    snps.snp_count = classes.size();
    snps.male_count = tally.male_count();
    snps.female_count = tally.female_count();
    snps.names = std::move(snp_list.names);
    snps.positions = std::move(snp_list.positions);
    snps.classes = classes;
    snps.first_allele = first_alleles(tally);
    snps.heterozygous_male_ids = std::move(reported.heterozygous_male_ids);
    snps.missing_male_ids = std::move(reported.missing_male_ids);
    snps.id_room = std::move(reported.room);
    if (JobStatus st = write_qc_reports(report_settings_of(params), snps, isogg, annotation,
                                        &sum.files_written);
        !st.succeeded())
        return st;
    if (haplogroup_sites) {
        if (!steps.begin_next())
            return steps.cancelled();
        frame.number = 3;
        const std::string calls_path = haplogroup_calls_path(params.output_base);
        if (JobStatus st = call_and_write_haplogroups(*haplogroup_sites, *source, frame, layout,
                                                      params.infer_sex, tally, snps.positions,
                                                      calls_path, sum.haplogroups);
            !st.succeeded())
            return st.was_cancelled() ? steps.cancelled() : st;
        sum.files_written.push_back(calls_path);
    }
    return write_plink_methods(params, sum, started);
}

}  // namespace brenn
