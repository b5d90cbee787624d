#include "plink/plink_job.h"

#include "common/annotation_table.h"
#include "common/isogg_table.h"
#include "common/output_guard.h"
#include "haplogroups/haplogroup_calls_file.h"
#include "haplogroups/haplogroup_job.h"
#include "plink/haplotype_files.h"
#include "plink/haplotype_pass.h"
#include "plink/map_reader.h"
#include "plink/ped_reader.h"
#include "plink/ped_tally.h"
#include "plink/qc_reports.h"
#include "plink/run_log_writer.h"
#include "plink/snp_filters.h"
#include "plink/snp_table.h"

namespace brenn {

namespace {

// The SNP classes of the first pass, in the table the reports read.
SnpTable snp_table_of(const PedTally& tally, const PlinkParams& params) {
    SnpTable snps;
    snps.snp_count = tally.snp_count();
    snps.male_count = tally.male_count();
    snps.female_count = tally.female_count();
    snps.classes = classify_snps(tally, {params.MissingRateThresholdInMaleSample,
                                         params.CallingRateThresholdInFemaleSample});
    return snps;
}

// The first alleles as text, once the MAP file has confirmed the SNP count: a PED file whose
// first line is one huge run of pairs must not cost a string per pair before it is refused.
void add_first_alleles(const PedTally& tally, SnpTable& snps) {
    snps.first_allele.reserve(snps.snp_count);
    for (std::size_t k = 0; k < snps.snp_count; ++k)
        snps.first_allele.push_back(tally.snp(k).first_allele);
}

QcReportSettings report_settings_of(const PlinkParams& params) {
    QcReportSettings settings;
    settings.output_base = params.output_base;
    settings.female_call_rate_threshold = params.CallingRateThresholdInFemaleSample;
    settings.missing_rate_threshold = params.MissingRateThresholdInMaleSample;
    settings.annotation_enabled = params.SNPAnnotation_enabled;
    return settings;
}

// Every file the job may write must differ from every file it reads.
JobStatus check_outputs_of(const PlinkParams& params) {
    std::vector<std::string> inputs = {params.ISOGG_file_path, params.PED_file_path,
                                       params.MAP_file_path};
    if (params.SNPAnnotation_enabled)
        inputs.push_back(params.SNPAnnotation_file_path);
    std::vector<std::string> outputs = {params.RDF_output_path, params.FASTA_output_path,
                                        params.run_log_path};
    if (!params.haplogroup_table_path.empty()) {
        inputs.push_back(params.haplogroup_table_path);
        outputs.push_back(haplogroup_calls_path(params.output_base));
    }
    for (std::string& report : qc_report_paths(report_settings_of(params)))
        outputs.push_back(std::move(report));
    return check_outputs_spare_inputs(inputs, outputs);
}

void summarize(const PedTally& tally, const SnpTable& snps, PlinkSummary& s) {
    s.male_samples = tally.given_males();
    s.inferred_male_samples = tally.inferred_males();
    s.female_samples = tally.female_count();
    s.ignored_samples = tally.ignored_samples();
    s.snp_count = snps.snp_count;
    for (std::uint8_t c : snps.classes) {
        s.haplotype_snps += (c & kHaplotype) ? 1 : 0;
        s.female_detected_snps += (c & kFemaleDetected) ? 1 : 0;
        s.heterozygous_snps += (c & kHeterozygous) ? 1 : 0;
        s.high_missing_snps += (c & kHighMissing) ? 1 : 0;
        s.multi_allelic_snps += (c & kMultiAllelic) ? 1 : 0;
        s.invariant_snps += (c & kInvariant) ? 1 : 0;
    }
}

}  // namespace

JobStatus run_plink_job(const PlinkParams& params, PlinkSummary* summary,
                        const PlinkProgressFn& progress, const PedScanSettings& scan) {
    PlinkSummary unused;
    PlinkSummary& sum = summary != nullptr ? *summary : unused;
    sum = PlinkSummary{};

    if (JobStatus st = check_outputs_of(params); !st.succeeded())
        return st;

    // Inputs first: nothing is created or truncated until every input has been read and
    // found well-formed (the PED file a second time excepted).
    AnnotationTable annotation;
    if (params.SNPAnnotation_enabled && !params.SNPAnnotation_file_path.empty()) {
        if (JobStatus st = read_annotation_table(params.SNPAnnotation_file_path, annotation);
            !st.succeeded())
            return st;
    }
    IsoggTable isogg;
    if (JobStatus st = read_isogg_table(params.ISOGG_file_path, isogg); !st.succeeded())
        return st;
    std::unique_ptr<HaplogroupSites> haplogroup_sites;
    if (!params.haplogroup_table_path.empty()) {
        sum.haplogroups_called = true;
        if (JobStatus st = load_haplogroup_table(params.haplogroup_table_path, haplogroup_sites,
                                                 sum.haplogroups);
            !st.succeeded())
            return st;
    }

    PedTally tally(params.AnalyzeSamplesWithoutGenderAnnotation, params.FemaleThreshold);
    PedChunkLayout layout;
    if (JobStatus st = tally_ped_file(params.PED_file_path, scan, tally, layout, progress);
        !st.succeeded())
        return st;
    SnpTable snps = snp_table_of(tally, params);
    summarize(tally, snps, sum);
    if (JobStatus st =
            read_map_file(params.MAP_file_path, snps.snp_count, snps.names, snps.positions);
        !st.succeeded())
        return st;
    add_first_alleles(tally, snps);

    std::vector<std::string> column_names;
    std::vector<std::string> column_positions;
    for (std::size_t k = 0; k < snps.snp_count; ++k) {
        if (snps.classes[k] & kHaplotype) {
            column_names.push_back(snps.names[k]);
            column_positions.push_back(snps.positions[k]);
        }
    }

    // Outputs, in the order whose failures leave the files described in the README: the
    // RDF file, the FASTA file, RDF line 1, the run log, the rest of the RDF header.
    HaplotypeFiles files;
    if (JobStatus st = files.open(params.RDF_output_path, params.FASTA_output_path);
        !st.succeeded())
        return st;
    files.write_rdf_title();
    if (JobStatus st = write_run_log(params.run_log_path, column_names, column_positions);
        !st.succeeded())
        return st;
    sum.files_written.push_back(params.run_log_path);
    files.write_rdf_columns(column_names);

    if (JobStatus st = write_haplotype_records(params.PED_file_path, scan,
                                               params.AnalyzeSamplesWithoutGenderAnnotation, tally,
                                               layout, snps, files, progress);
        !st.succeeded())
        return st;
    if (JobStatus st = files.close(); !st.succeeded())
        return st;
    sum.files_written.push_back(params.RDF_output_path);
    sum.files_written.push_back(params.FASTA_output_path);

    if (JobStatus st = write_qc_reports(report_settings_of(params), snps, isogg, annotation,
                                        &sum.files_written);
        !st.succeeded())
        return st;
    if (haplogroup_sites) {
        const std::string calls_path = haplogroup_calls_path(params.output_base);
        if (JobStatus st =
                call_and_write_haplogroups(*haplogroup_sites, params.PED_file_path,
                                           params.AnalyzeSamplesWithoutGenderAnnotation, tally,
                                           snps.positions, calls_path, sum.haplogroups);
            !st.succeeded())
            return st;
        sum.files_written.push_back(calls_path);
    }
    return JobStatus::ok();
}

}  // namespace brenn
