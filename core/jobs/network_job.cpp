#include "jobs/network_job.h"

#include <chrono>
#include <unordered_set>
#include <utility>

#include "common/job_steps.h"
#include "common/methods_record.h"
#include "common/output_names.h"
#include "common/staged_outputs.h"
#include "common/text_writer.h"
#include "formats/annotation_table.h"
#include "formats/fdi_file.h"
#include "formats/isogg_table.h"
#include "formats/rdf_reader.h"
#include "formats/run_log.h"
#include "formats/sta_file.h"
#include "network/fdi_links.h"
#include "network/link_workbook.h"
#include "network/network_checks.h"
#include "network/network_report.h"
#include "network/recurrent_filter.h"
#include "network/snp_classification.h"
#include "network/snp_tables.h"
#include "network/sta_characters.h"

namespace brenn {

namespace {

// Annotation mode's workbook: head and header row, one pass over the FDI file, tail. When
// the FDI file cannot be read the run fails, and the workbook begun is not put in place.
JobStatus write_link_workbook(const NetworkParams& params, const StagedOutputs& outputs,
                              const RunLog& log, const SnpTables& tables,
                              const AnnotationTable* annotation,
                              std::unordered_set<std::string>& linked, NameMatches& matches,
                              std::vector<FdiLinkLine>& links, NetworkSummary& summary) {
    TextWriter out;
    if (!out.open(outputs.path(params.link_file_path)))
        return JobStatus::cannot_open(params.link_file_path,
                                      "the link workbook cannot be opened for writing");
    LinkWorkbook workbook(out, annotation);
    workbook.write_head_and_header();
    JobStatus status = read_fdi_file(params.fdi_file_path, links);
    if (status.succeeded()) {
        write_link_rows(links, log, tables, workbook, linked, &matches);
        workbook.write_tail();
    }
    if (!out.close() && status.succeeded())
        status =
            JobStatus::cannot_write(params.link_file_path, "the link workbook cannot be written");
    summary.files_written.push_back(params.link_file_path);
    summary.links = workbook.link_rows_written();
    return status;
}

// Filter mode's new RDF and FASTA files beside the report.
JobStatus write_filtered_files(const NetworkParams& params, const StagedOutputs& outputs,
                               const RunLog& log,
                               const std::unordered_set<std::string>& recurrent_short_names,
                               NetworkSummary& summary) {
    const std::string new_rdf = new_rdf_path_of(params.report_file_path);
    const std::string new_fasta = new_fasta_path_of(params.report_file_path);
    JobStatus status =
        write_filtered_rdf(params.rdf_file_path, outputs.path(new_rdf), log, recurrent_short_names);
    if (!status.succeeded())
        return status;
    summary.files_written.push_back(new_rdf);
    status = write_fasta_from_rdf(outputs.path(new_rdf), outputs.path(new_fasta));
    if (status.succeeded())
        summary.files_written.push_back(new_fasta);
    return status;
}

// Every file the job may write. None may be one it reads: a filter run whose input RDF is the
// new RDF of an earlier run in the same folder would empty it.
std::vector<std::string> outputs_of(const NetworkParams& params) {
    const bool filter_mode = params.filter_recurrent_mutation;
    std::vector<std::string> outputs = {params.report_file_path,
                                        network_methods_path_of(params.report_file_path)};
    if (filter_mode) {
        if (params.generate_new_rdf && !params.rdf_file_path.empty()) {
            outputs.push_back(new_rdf_path_of(params.report_file_path));
            outputs.push_back(new_fasta_path_of(params.report_file_path));
        }
    } else {
        outputs.push_back(params.link_file_path);
    }
    return outputs;
}

std::vector<std::pair<std::string, std::string>> methods_settings_of(const NetworkParams& p) {
    std::vector<std::pair<std::string, std::string>> settings;
    const bool filter_mode = p.filter_recurrent_mutation;
    settings.emplace_back("Mode", filter_mode ? "filter recurrent mutations (STA file)"
                                              : "annotate the network (FDI file)");
    settings.emplace_back("Run log", full_path_of(p.run_log_path));
    if (filter_mode) {
        settings.emplace_back("STA file", full_path_of(p.sta_file_path));
        settings.emplace_back("RDF file", setting_path(p.rdf_file_path));
        settings.emplace_back("New RDF and FASTA files", p.generate_new_rdf ? "yes" : "no");
    } else {
        settings.emplace_back("FDI file", full_path_of(p.fdi_file_path));
    }
    settings.emplace_back("ISOGG table", full_path_of(p.isogg_file_path));
    const bool annotated = p.snp_annotation_enabled && !p.snp_annotation_file_path.empty();
    settings.emplace_back("SNP annotation file",
                          annotated ? full_path_of(p.snp_annotation_file_path) : "none");
    return settings;
}

JobStatus write_methods_of(const NetworkParams& params, const StagedOutputs& outputs,
                           NetworkSummary& summary, std::chrono::system_clock::time_point started) {
    MethodsRecord record;
    record.job = "NETWORK";
    record.origin = params.origin;
    record.settings = methods_settings_of(params);
    record.started = started;
    record.finished = std::chrono::system_clock::now();
    record.summary = network_summary_lines(summary);
    record.files = summary.files_written;
    record.warnings = summary.warnings;
    const std::string path = network_methods_path_of(params.report_file_path);
    if (JobStatus s = write_methods_record(outputs.path(path), record); !s.succeeded())
        return s;
    summary.files_written.push_back(path);
    return JobStatus::ok();
}

// What the steps of one run share: each step reads what the steps before it left here.
struct NetworkRun {
    NetworkRun(const NetworkParams& p, const StagedOutputs& o) : params(p), outputs(o) {}
    const NetworkParams& params;
    const StagedOutputs& outputs;  // where each output is written until the run has succeeded
    NetworkSummary summary;
    RunLog log;
    SnpTables tables;
    AnnotationTable annotation;
    const AnnotationTable* layout = nullptr;  // null: the plain layout
    std::unordered_set<std::string> recurrent_short_names;
    std::unordered_set<std::string> linked;
};

bool reads_annotation(const NetworkParams& p) {
    return p.snp_annotation_enabled && !p.snp_annotation_file_path.empty();
}

bool writes_new_rdf(const NetworkParams& p) {
    return p.filter_recurrent_mutation && p.generate_new_rdf && !p.rdf_file_path.empty();
}

void plan_steps(const NetworkParams& params, JobSteps& steps) {
    const bool filter_mode = params.filter_recurrent_mutation;
    steps.plan("Reading the run log");
    if (filter_mode)
        steps.plan("Reading the STA file");
    if (reads_annotation(params))
        steps.plan("Reading the SNP annotation file");
    steps.plan("Reading the ISOGG table");
    if (!filter_mode)
        steps.plan("Reading the FDI file and writing the link workbook");
    steps.plan("Writing the report");
    if (writes_new_rdf(params))
        steps.plan("Writing the new RDF and FASTA files");
}

// The first of the other run logs the shell knows of that the names of the network
// program's file fit; empty when none does. One that is gone or damaged is passed over.
std::string fitting_run_log(const NetworkParams& params, const std::vector<std::string>& names) {
    for (const std::string& path : params.known_run_logs) {
        RunLog other;
        if (path == params.run_log_path || !read_run_log(path, other).succeeded())
            continue;
        if (names_fit_run_log(match_names(names, other)))
            return path;
    }
    return {};
}

// The warning for an STA or FDI file that does not fit the run log; `names` gives the file's
// names, asked for only then.
template <typename Names>
void warn_of_foreign_names(NetworkRun& run, NetworkFile file, const std::string& path,
                           const NameMatches& matches, Names names) {
    if (run.log.size() == 0)
        return;  // the empty run log has its own warning
    const std::string fitting =
        names_fit_run_log(matches) ? std::string() : fitting_run_log(run.params, names());
    if (auto w = foreign_names_warning(file, path, matches, run.params.run_log_path, fitting))
        run.summary.warnings.push_back(std::move(*w));
}

JobStatus read_run_log_of(NetworkRun& run) {
    run.summary.run_log_path = run.params.run_log_path;
    if (JobStatus s = read_run_log(run.params.run_log_path, run.log); !s.succeeded())
        return s;
    run.summary.run_log_snps = run.log.size();
    if (auto w = empty_run_log_warning(run.log, run.params.run_log_path))
        run.summary.warnings.push_back(std::move(*w));
    if (auto w = clashing_run_log_warning(run.log, run.params.run_log_path,
                                          run.params.filter_recurrent_mutation))
        run.summary.warnings.push_back(std::move(*w));
    run.tables = build_snp_tables(run.log);
    return JobStatus::ok();
}

// Filter mode: the STA file's characters of more than one mutation become recurrent.
JobStatus read_recurrent_mutations(NetworkRun& run) {
    std::vector<StaCharacter> characters;
    if (JobStatus s = read_sta_file(run.params.sta_file_path, characters); !s.succeeded())
        return s;
    NameMatches matches;
    mark_recurrent_mutations(characters, run.log, run.tables, run.recurrent_short_names, &matches);
    std::vector<std::string> names;
    names.reserve(characters.size());
    for (const StaCharacter& character : characters)
        names.push_back(character.short_name);
    warn_of_foreign_names(run, NetworkFile::Sta, run.params.sta_file_path, matches,
                          [&] { return names; });
    if (writes_new_rdf(run.params)) {
        if (auto w = sta_rdf_mismatch_warning(names,
                                              mjn::read_rdf_column_names(run.params.rdf_file_path),
                                              run.params.sta_file_path, run.params.rdf_file_path))
            run.summary.warnings.push_back(std::move(*w));
    }
    return JobStatus::ok();
}

JobStatus read_isogg_of(NetworkRun& run) {
    IsoggTable isogg;
    if (JobStatus s = read_isogg_table(run.params.isogg_file_path, isogg); !s.succeeded())
        return s;
    classify_snps(isogg, run.tables);
    run.layout = use_annotated_layout(run.params.snp_annotation_enabled, run.annotation)
                     ? &run.annotation
                     : nullptr;
    return JobStatus::ok();
}

// Annotation mode: the workbook of every link, and which SNPs lie on a link.
JobStatus annotate_links(NetworkRun& run) {
    NameMatches matches;
    std::vector<FdiLinkLine> links;
    if (JobStatus s = write_link_workbook(run.params, run.outputs, run.log, run.tables, run.layout,
                                          run.linked, matches, links, run.summary);
        !s.succeeded())
        return s;
    warn_of_foreign_names(run, NetworkFile::Fdi, run.params.fdi_file_path, matches, [&] {
        std::vector<std::string> names;
        for (const FdiLinkLine& link : links)
            for (const FdiPiece& piece : link.pieces)
                if (piece.kind == FdiPiece::Kind::Mutation)
                    names.push_back(piece.first);
        return names;
    });
    return JobStatus::ok();
}

JobStatus write_report_of(NetworkRun& run) {
    const std::string& path = run.params.report_file_path;
    TextWriter report;
    if (!report.open(run.outputs.path(path)))
        return JobStatus::cannot_open(path, "the report cannot be opened for writing");
    run.summary.recurrent_mutations = count_recurrent(run.tables);
    if (run.params.filter_recurrent_mutation) {
        if (run.summary.recurrent_mutations > 0)
            write_recurrent_section(report, run.tables, run.layout);
    } else {
        write_unclassified_section(report, run.tables, run.layout);
        write_classified_section(report, run.tables, run.layout);
        run.summary.classified_snps = count_classified(run.tables);
        run.summary.unclassified_snps = count_unclassified(run.tables);
    }
    if (!report.close())
        return JobStatus::cannot_write(path, "the report cannot be written");
    run.summary.files_written.push_back(path);
    return JobStatus::ok();
}

}  // namespace

std::vector<std::string> network_job_inputs(const NetworkParams& params) {
    std::vector<std::string> inputs = {params.run_log_path, params.isogg_file_path};
    if (params.snp_annotation_enabled)
        inputs.push_back(params.snp_annotation_file_path);
    if (params.filter_recurrent_mutation) {
        inputs.push_back(params.sta_file_path);
        inputs.push_back(params.rdf_file_path);
    } else {
        inputs.push_back(params.fdi_file_path);
    }
    return inputs;
}

std::vector<std::string> network_summary_lines(const NetworkSummary& s) {
    std::vector<std::string> lines = {"Run log: " + std::to_string(s.run_log_snps) + " SNPs"};
    if (s.filter_mode) {
        lines.push_back("Recurrent mutations: " + std::to_string(s.recurrent_mutations));
    } else {
        lines.push_back("Links: " + std::to_string(s.links) +
                        "; SNPs on links: " + std::to_string(s.classified_snps) + " classified, " +
                        std::to_string(s.unclassified_snps) + " unclassified");
    }
    return lines;
}

namespace {

JobStatus run_steps(NetworkRun& run, const JobControl* control) {
    const NetworkParams& params = run.params;
    const auto started = std::chrono::system_clock::now();
    const bool filter_mode = params.filter_recurrent_mutation;
    JobSteps steps(control, run.summary.files_written);
    plan_steps(params, steps);

    // Each step begins (or the run stops there on request), then runs; the first fault ends
    // the run with the files completed before it.
    const auto step = [&](JobStatus (*work)(NetworkRun&)) {
        return steps.begin_next() ? work(run) : steps.cancelled();
    };
    if (JobStatus s = step(read_run_log_of); !s.succeeded())
        return s;
    if (filter_mode)
        if (JobStatus s = step(read_recurrent_mutations); !s.succeeded())
            return s;
    if (reads_annotation(params))
        if (JobStatus s = step([](NetworkRun& r) {
                return read_annotation_table(r.params.snp_annotation_file_path, r.annotation);
            });
            !s.succeeded())
            return s;
    if (JobStatus s = step(read_isogg_of); !s.succeeded())
        return s;
    if (!filter_mode)
        if (JobStatus s = step(annotate_links); !s.succeeded())
            return s;
    // In filter mode nothing is linked, so this empties the tables filter mode never writes.
    prune_unlinked_snps(run.log, run.linked, run.tables);
    if (JobStatus s = step(write_report_of); !s.succeeded())
        return s;
    if (writes_new_rdf(params))
        if (JobStatus s = step([](NetworkRun& r) {
                return r.summary.recurrent_mutations > 0
                           ? write_filtered_files(r.params, r.outputs, r.log,
                                                  r.recurrent_short_names, r.summary)
                           : JobStatus::ok();
            });
            !s.succeeded())
            return s;

    return write_methods_of(params, run.outputs, run.summary, started);
}

}  // namespace

JobStatus run_network_job(const NetworkParams& params, NetworkSummary* summary_out,
                          const JobControl* control) {
    StagedOutputs outputs(outputs_of(params));
    NetworkRun run(params, outputs);
    run.summary.filter_mode = params.filter_recurrent_mutation;
    JobStatus status = outputs.check(network_job_inputs(params));
    if (status.succeeded())
        status = run_steps(run, control);
    status = outputs.finish(std::move(status), run.summary.files_written);
    if (status.succeeded() && summary_out != nullptr)
        *summary_out = std::move(run.summary);
    return status;
}

}  // namespace brenn
