#include "jobs/plink_job.h"

#include <chrono>
#include <memory>

#include "common/job_steps.h"
#include "common/output_names.h"
#include "common/staged_outputs.h"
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

std::vector<std::string> inputs_of(const PlinkParams& params) {
    std::vector<std::string> inputs = genotype_input_paths(params.genotypes);
    inputs.push_back(params.isogg_file_path);
    if (params.annotation_enabled)
        inputs.push_back(params.annotation_file_path);
    inputs.push_back(params.haplogroup_table_path);
    return inputs;
}

// Every file the job may write, the run log among them.
std::vector<std::string> outputs_of(const PlinkParams& params) {
    std::vector<std::string> outputs = {params.rdf_output_path, params.fasta_output_path,
                                        params.run_log_path,
                                        plink_methods_path_of(params.output_base)};
    if (!params.haplogroup_table_path.empty())
        outputs.push_back(haplogroup_calls_path(params.output_base));
    for (std::string& report : qc_report_paths(report_settings_of(params)))
        outputs.push_back(std::move(report));
    return outputs;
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

// What the phases of one run share: each phase reads what the phases before it left here.
struct PlinkRun {
    PlinkRun(const PlinkParams& p, PlinkSummary& s, const StagedOutputs& o,
             const JobControl* control, const ScanSettings& scan)
        : params(p),
          sum(s),
          outputs(o),
          steps(control, s.files_written),
          frame{1, scan, &steps},
          tally(p.infer_sex, p.female_threshold) {}

    const PlinkParams& params;
    PlinkSummary& sum;
    const StagedOutputs& outputs;  // where each output is written until the run has succeeded
    JobSteps steps;
    PassFrame frame;
    // The inputs read before any genotype.
    AnnotationTable annotation;
    std::string isogg_text;  // indexed once the SNPs are known, only at their positions
    std::unique_ptr<HaplogroupSites> haplogroup_sites;
    // What the first pass found.
    std::unique_ptr<GenotypeSource> source;
    GenotypeTally tally;
    SampleLayout layout;
    std::vector<RepeatedSample> repeated;  // sample IDs met twice
    std::vector<std::uint8_t> classes;
    SnpList snp_list;
    IsoggTable isogg;
    // The haplotype SNPs, in RDF column order.
    std::vector<std::string> column_names;
    std::vector<std::string> column_positions;
    std::vector<std::string> short_names;
};

// Inputs first: nothing is created or truncated until every input has been read and found
// well-formed (the genotypes a second time excepted).
JobStatus read_tables(PlinkRun& run) {
    const PlinkParams& params = run.params;
    if (params.annotation_enabled && !params.annotation_file_path.empty()) {
        if (JobStatus st = read_annotation_table(params.annotation_file_path, run.annotation);
            !st.succeeded())
            return st;
    }
    if (JobStatus st = read_isogg_file(params.isogg_file_path, run.isogg_text); !st.succeeded())
        return st;
    if (!params.haplogroup_table_path.empty()) {
        run.sum.haplogroups_called = true;
        if (JobStatus st = load_haplogroup_table(params.haplogroup_table_path, run.haplogroup_sites,
                                                 run.sum.haplogroups);
            !st.succeeded())
            return st;
    }
    return JobStatus::ok();
}

void plan_steps(PlinkRun& run) {
    if (opening_decodes(run.params.genotypes))
        run.steps.plan(kDecodingStep);
    run.steps.plan(kTallyStep);
    run.steps.plan(kHaplotypeStep);
    if (run.haplogroup_sites)
        run.steps.plan(kHaplogroupStep);
}

// Opening the source (a VCF's decoding is a step of its own) and the first pass: the samples
// classified, every SNP tallied and classified, the ISOGG table indexed at the SNPs.
JobStatus open_and_tally(PlinkRun& run) {
    const PlinkParams& params = run.params;
    if (opening_decodes(params.genotypes) && !run.steps.begin_next())
        return run.steps.cancelled();
    SourceNotes notes;
    if (JobStatus st =
            open_genotype_source(params.genotypes, run.frame.scan, run.source, notes, &run.steps);
        !st.succeeded())
        return st.was_cancelled() ? run.steps.cancelled() : st;
    run.sum.skipped_symbolic_records = notes.skipped_symbolic_records;
    run.sum.unknown_sex_file_ids = notes.unknown_sex_file_ids;
    run.sum.several_id_records = notes.several_id_records;

    if (!run.steps.begin_next())
        return run.steps.cancelled();
    if (JobStatus st = tally_samples(*run.source, run.frame, run.tally, run.layout, &run.repeated);
        !st.succeeded())
        return st.was_cancelled() ? run.steps.cancelled() : st;
    run.classes = classify_snps(run.tally,
                                {params.missing_rate_threshold, params.female_call_rate_threshold});
    if (JobStatus st = run.source->read_snps(run.snp_list); !st.succeeded())
        return st;
    if (params.y_only)
        leave_out_other_chromosomes(run.snp_list.chromosomes, run.classes);
    summarize(run.tally, run.classes, run.sum);
    const LookedUpPositions looked_up(run.snp_list.positions);
    read_isogg_text(std::move(run.isogg_text), run.isogg, &looked_up);
    return JobStatus::ok();
}

// The RDF columns: the haplotype SNPs with their short names, and the findings about them.
void name_columns(PlinkRun& run) {
    for (std::size_t k = 0; k < run.classes.size(); ++k) {
        if (run.classes[k] & kHaplotype) {
            run.column_names.push_back(run.snp_list.names[k]);
            run.column_positions.push_back(run.snp_list.positions[k]);
        }
    }
    // Clashing names are always made unique (--unique-short-names only asks for what is done
    // anyway); the warning counts the clashes of the cut names.
    const std::vector<std::string> cut_names =
        column_short_names(run.column_names, run.column_positions, false);
    run.short_names = column_short_names(run.column_names, run.column_positions, true);
    run.sum.warnings = plink_data_warnings(
        {run.params, run.sum, run.snp_list, run.isogg, cut_names, run.repeated, *run.source});
}

// Outputs, in the order whose failures leave the files described in the README: the RDF
// file, the FASTA file, RDF line 1, the run log, the rest of the RDF header.
JobStatus write_headers(PlinkRun& run, HaplotypeFiles& files) {
    const PlinkParams& params = run.params;
    if (JobStatus st = files.open(run.outputs.path(params.rdf_output_path),
                                  run.outputs.path(params.fasta_output_path));
        !st.succeeded())
        return st;
    files.write_rdf_title();
    if (JobStatus st = write_run_log(run.outputs.path(params.run_log_path), run.short_names,
                                     run.column_names, run.column_positions);
        !st.succeeded())
        return st;
    run.sum.files_written.push_back(params.run_log_path);
    files.write_rdf_columns(run.short_names);
    files.end_header();
    return JobStatus::ok();
}

// The second pass: every man's haplotype record, and the men the reports list.
JobStatus write_records(PlinkRun& run, HaplotypeFiles& files, ReportedSamples& reported) {
    const PlinkParams& params = run.params;
    if (JobStatus st = run.source->reopen(); !st.succeeded())
        return st;
    if (!run.steps.begin_next())
        return run.steps.cancelled();
    run.frame.number = 2;
    reported = sized_report_lists(run.tally, run.classes);
    if (JobStatus st = write_haplotype_records(
            *run.source, run.frame, run.layout,
            {params.infer_sex, run.tally.inferred_male_samples()}, run.classes,
            column_alleles(run.tally, run.classes), files, reported);
        !st.succeeded())
        return st.was_cancelled() ? run.steps.cancelled() : st;
    if (JobStatus st = files.close(); !st.succeeded())
        return st;
    run.sum.files_written.push_back(params.rdf_output_path);
    run.sum.files_written.push_back(params.fasta_output_path);
    return JobStatus::ok();
}

JobStatus write_reports(PlinkRun& run, ReportedSamples& reported, SnpTable& snps) {
    snps.snp_count = run.classes.size();
    snps.male_count = run.tally.male_count();
    snps.female_count = run.tally.female_count();
    snps.names = std::move(run.snp_list.names);
    snps.positions = std::move(run.snp_list.positions);
    snps.classes = run.classes;
    snps.first_allele = first_alleles(run.tally);
    snps.heterozygous_male_ids = std::move(reported.heterozygous_male_ids);
    snps.missing_male_ids = std::move(reported.missing_male_ids);
    snps.id_room = std::move(reported.room);
    return write_qc_reports(report_settings_of(run.params), snps, run.isogg, run.annotation,
                            &run.sum.files_written, &run.outputs);
}

// A third pass, with a haplogroup table: every man's call.
JobStatus call_haplogroups(PlinkRun& run, const std::vector<std::string>& positions) {
    if (!run.steps.begin_next())
        return run.steps.cancelled();
    run.frame.number = 3;
    const std::string calls_path = haplogroup_calls_path(run.params.output_base);
    if (JobStatus st = call_and_write_haplogroups(
            *run.haplogroup_sites, *run.source, run.frame, run.layout, run.params.infer_sex,
            run.tally, positions, calls_path, run.outputs, run.sum.haplogroups);
        !st.succeeded())
        return st.was_cancelled() ? run.steps.cancelled() : st;
    run.sum.files_written.push_back(calls_path);
    return JobStatus::ok();
}

// The job's phases, each writing to the outputs' staged names.
JobStatus run_phases(const PlinkParams& params, PlinkSummary& sum, StagedOutputs& outputs,
                     const JobControl* control, const ScanSettings& scan) {
    const auto started = std::chrono::system_clock::now();
    if (JobStatus st = outputs.check(inputs_of(params)); !st.succeeded())
        return st;

    PlinkRun run(params, sum, outputs, control, scan);
    if (JobStatus st = read_tables(run); !st.succeeded())
        return st;
    plan_steps(run);
    if (JobStatus st = open_and_tally(run); !st.succeeded())
        return st;
    name_columns(run);
    HaplotypeFiles files;
    if (JobStatus st = write_headers(run, files); !st.succeeded())
        return st;
    ReportedSamples reported;
    if (JobStatus st = write_records(run, files, reported); !st.succeeded())
        return st;
    SnpTable snps;
    if (JobStatus st = write_reports(run, reported, snps); !st.succeeded())
        return st;
    if (run.haplogroup_sites)
        if (JobStatus st = call_haplogroups(run, snps.positions); !st.succeeded())
            return st;
    return write_plink_methods(params, sum, outputs, started);
}

}  // namespace

JobStatus run_plink_job(const PlinkParams& params, PlinkSummary* summary, const JobControl* control,
                        const ScanSettings& scan) {
    PlinkSummary unused;
    PlinkSummary& sum = summary != nullptr ? *summary : unused;
    sum = PlinkSummary{};
    StagedOutputs outputs(outputs_of(params));
    return outputs.finish(run_phases(params, sum, outputs, control, scan), sum.files_written);
}

}  // namespace brenn
