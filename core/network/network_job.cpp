#include "network/network_job.h"

#include <unordered_set>

#include "common/annotation_table.h"
#include "common/isogg_table.h"
#include "common/output_guard.h"
#include "common/output_names.h"
#include "common/text_writer.h"
#include "network/fdi_reader.h"
#include "network/link_workbook.h"
#include "network/network_report.h"
#include "network/recurrent_filter.h"
#include "network/run_log_reader.h"
#include "network/snp_classification.h"
#include "network/snp_tables.h"
#include "network/sta_reader.h"

namespace brenn {

namespace {

// Annotation mode's workbook: head and header row, one pass over the FDI file, tail. When
// the FDI file cannot be read the workbook keeps what it holds so far.
JobStatus write_link_workbook(const NetworkParams& params, const RunLog& log,
                              const SnpTables& tables, const AnnotationTable* annotation,
                              std::unordered_set<std::string>& linked, NetworkSummary& summary) {
    TextWriter out;
    if (!out.open(params.Link_file_path))
        return JobStatus::failure(params.Link_file_path,
                                  "the link workbook cannot be opened for writing");
    LinkWorkbook workbook(out, annotation);
    workbook.write_head_and_header();
    JobStatus status = read_fdi_file(params.FDI_file_path, log, tables, workbook, linked);
    if (status.succeeded())
        workbook.write_tail();
    if (!out.close() && status.succeeded())
        status = JobStatus::failure(params.Link_file_path, "the link workbook cannot be written");
    summary.files_written.push_back(params.Link_file_path);
    summary.links = workbook.link_rows_written();
    return status;
}

// Filter mode's new RDF and FASTA files beside the report.
JobStatus write_filtered_files(const NetworkParams& params, const RunLog& log,
                               const std::unordered_set<std::string>& recurrent_short_names,
                               NetworkSummary& summary) {
    const std::string new_rdf = new_rdf_path_of(params.Report_file_path);
    const std::string new_fasta = new_fasta_path_of(params.Report_file_path);
    JobStatus status =
        write_filtered_rdf(params.RDF_file_path, new_rdf, log, recurrent_short_names);
    if (!status.succeeded())
        return status;
    summary.files_written.push_back(new_rdf);
    status = write_fasta_from_rdf(new_rdf, new_fasta);
    if (status.succeeded())
        summary.files_written.push_back(new_fasta);
    return status;
}

// Every file the job may write must differ from every file it reads: a filter run whose
// input RDF is the new RDF of an earlier run in the same folder would empty it.
JobStatus check_outputs_of(const NetworkParams& params) {
    const bool filter_mode = params.FilterRecurrentMutation;
    std::vector<std::string> outputs = {params.Report_file_path};
    if (filter_mode) {
        if (params.GenerateNewRDF && !params.RDF_file_path.empty()) {
            outputs.push_back(new_rdf_path_of(params.Report_file_path));
            outputs.push_back(new_fasta_path_of(params.Report_file_path));
        }
    } else {
        outputs.push_back(params.Link_file_path);
    }
    return check_outputs_spare_inputs(network_job_inputs(params), outputs);
}

}  // namespace

std::vector<std::string> network_job_inputs(const NetworkParams& params) {
    std::vector<std::string> inputs = {params.run_log_path, params.ISOGG_file_path};
    if (params.SNPAnnotation_enabled)
        inputs.push_back(params.SNPAnnotation_file_path);
    if (params.FilterRecurrentMutation) {
        inputs.push_back(params.STA_file_path);
        inputs.push_back(params.RDF_file_path);
    } else {
        inputs.push_back(params.FDI_file_path);
    }
    return inputs;
}

JobStatus run_network_job(const NetworkParams& params, NetworkSummary* summary_out) {
    NetworkSummary summary;
    const bool filter_mode = params.FilterRecurrentMutation;
    if (JobStatus s = check_outputs_of(params); !s.succeeded())
        return s;

    RunLog log;
    if (JobStatus s = read_run_log(params.run_log_path, log); !s.succeeded())
        return s;
    summary.run_log_snps = log.size();
    SnpTables tables = build_snp_tables(log);

    std::unordered_set<std::string> recurrent_short_names;
    if (filter_mode) {
        if (JobStatus s = read_sta_file(params.STA_file_path, log, tables, recurrent_short_names);
            !s.succeeded())
            return s;
    }

    AnnotationTable annotation;
    if (params.SNPAnnotation_enabled && !params.SNPAnnotation_file_path.empty()) {
        if (JobStatus s = read_annotation_table(params.SNPAnnotation_file_path, annotation);
            !s.succeeded())
            return s;
    }
    IsoggTable isogg;
    if (JobStatus s = read_isogg_table(params.ISOGG_file_path, isogg); !s.succeeded())
        return s;
    classify_snps(isogg, tables);
    const AnnotationTable* layout =
        use_annotated_layout(params.SNPAnnotation_enabled, annotation) ? &annotation : nullptr;

    std::unordered_set<std::string> linked;
    if (!filter_mode) {
        if (JobStatus s = write_link_workbook(params, log, tables, layout, linked, summary);
            !s.succeeded())
            return s;
    }
    // In filter mode nothing is linked, so this empties the tables filter mode never writes.
    prune_unlinked_snps(log, linked, tables);

    TextWriter report;
    if (!report.open(params.Report_file_path))
        return JobStatus::failure(params.Report_file_path,
                                  "the report cannot be opened for writing");
    summary.recurrent_mutations = count_recurrent(tables);
    if (filter_mode) {
        if (summary.recurrent_mutations > 0)
            write_recurrent_section(report, tables, layout);
    } else {
        write_unclassified_section(report, tables, layout);
        write_classified_section(report, tables, layout);
        summary.classified_snps = count_classified(tables);
        summary.unclassified_snps = count_unclassified(tables);
    }
    if (!report.close())
        return JobStatus::failure(params.Report_file_path, "the report cannot be written");
    summary.files_written.push_back(params.Report_file_path);

    if (filter_mode && summary.recurrent_mutations > 0 && !params.RDF_file_path.empty() &&
        params.GenerateNewRDF) {
        if (JobStatus s = write_filtered_files(params, log, recurrent_short_names, summary);
            !s.succeeded())
            return s;
    }

    if (summary_out != nullptr)
        *summary_out = std::move(summary);
    return JobStatus::ok();
}

}  // namespace brenn
