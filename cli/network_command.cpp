#include "network_command.h"

#include <sys/stat.h>

#include <iostream>

#include "common/output_names.h"
#include "invocation.h"
#include "job_report.h"
#include "jobs/network_job.h"
#include "option_reader.h"
#include "terminal_job.h"

namespace brenn::cli {

namespace {

// The diagram mode (--fdi) or the filter mode (--filter --sta --rdf), and nothing of the other.
bool read_mode(OptionReader& options, NetworkParams& q) {
    const bool filter = options.has("--filter");
    if (filter) {
        if (options.has("--fdi"))
            return options.fail("--fdi and --filter exclude each other");
        if (!options.require("--sta", q.sta_file_path) ||
            !options.require("--rdf", q.rdf_file_path))
            return false;
    } else {
        if (options.has("--sta") || options.has("--rdf"))
            return options.fail("--sta and --rdf belong to --filter");
        if (!options.has("--fdi"))
            return options.fail("give --fdi FILE, or --filter --sta FILE --rdf FILE");
        q.fdi_file_path = options.value("--fdi");
    }
    q.filter_recurrent_mutation = filter;
    q.generate_new_rdf = filter;
    return true;
}

bool is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Parsed<NetworkRequest> parse_network(const Arguments& args) {
    const OptionSet set{
        {"--isogg", "--out-dir", "--fdi", "--sta", "--rdf", "--annotation", "--run-log"},
        {"--filter"}};
    OptionReader options("network");
    if (!options.read(args, 1, set))
        return Parsed<NetworkRequest>::usage_error(options.error());
    if (options.wants_help())
        return Parsed<NetworkRequest>::help();
    NetworkRequest r;
    NetworkParams& q = r.job;
    if (!options.require("--isogg", q.isogg_file_path) ||
        !options.require("--out-dir", r.out_dir) || !read_mode(options, q))
        return Parsed<NetworkRequest>::usage_error(options.error());
    const NetworkOutputNames names = network_output_names(r.out_dir, q.filter_recurrent_mutation);
    q.report_file_path = names.report;
    q.link_file_path = names.link;
    q.annotation_file_path = names.annotation;
    if (options.has("--annotation")) {
        q.snp_annotation_enabled = true;
        q.snp_annotation_file_path = options.value("--annotation");
    }
    if (options.has("--run-log"))
        q.run_log_path = options.value("--run-log");
    return Parsed<NetworkRequest>::run(std::move(r));
}

int run_network(const NetworkRequest& request, const Arguments& args) {
    if (!is_folder(request.out_dir)) {
        std::cerr << "brenn: " << request.out_dir << ": output folder does not exist\n";
        return kExitFailure;
    }
    NetworkParams params = request.job;
    params.origin = {Shell::CommandLine, invocation_of(args)};
    NetworkSummary s;
    const JobStatus status =
        run_on_terminal([&](JobControl* control) { return run_network_job(params, &s, control); });
    if (!status.succeeded())
        return report_failure(status);
    for (const std::string& line : network_summary_lines(s))
        std::cout << line << "\n";
    std::cout << "Run log read: " << full_path_of(s.run_log_path) << "\n";
    print_files(s.files_written);
    print_warnings(s.warnings);
    return kExitSuccess;
}

std::string network_help() {
    return "Usage: brenn network --isogg FILE --out-dir DIR (--fdi FILE | --filter --sta FILE "
           "--rdf FILE) [OPTIONS]\n"
           "\n"
           "  --isogg FILE             ISOGG table: marker;position;haplogroup per line\n"
           "  --out-dir DIR            existing folder for the brenn_... output files\n"
           "  --fdi FILE               network diagram (FDI): write the link workbook and the\n"
           "                           report of classified and unclassified SNPs\n"
           "  --filter                 filter mode: report recurrent mutations from the STA\n"
           "  --sta FILE               the network program's statistics file (filter mode)\n"
           "  --rdf FILE               the RDF file the network was built from (filter mode)\n"
           "  --annotation FILE        further SNP annotation file (position;col;col...)\n"
           "  --run-log FILE           the run log of the PLINK run (default ./" +
           std::string(kDefaultRunLogName) + ")\n";
}

}  // namespace brenn::cli
