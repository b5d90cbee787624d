#include "plink_command.h"

#include <iostream>

#include "common/job_control.h"
#include "common/output_names.h"
#include "genotype_options.h"
#include "interrupt.h"
#include "invocation.h"
#include "job_report.h"
#include "jobs/plink_job.h"
#include "jobs/plink_methods.h"
#include "option_reader.h"
#include "terminal_job.h"

namespace brenn::cli {

Parsed<PlinkParams> parse_plink(const Arguments& args) {
    OptionSet set{{"--isogg", "--out", "--haplogroup-table", "--missing-rate", "--female-call-rate",
                   "--annotation", "--run-log"},
                  {"--y-only", "--unique-short-names"}};
    set.add(genotype_options());
    OptionReader options("plink");
    if (!options.read(args, 1, set))
        return Parsed<PlinkParams>::usage_error(options.error());
    if (options.wants_help())
        return Parsed<PlinkParams>::help();
    PlinkParams q;  // the window's defaults
    if (!options.require("--isogg", q.isogg_file_path) ||
        !options.require("--out", q.rdf_output_path))
        return Parsed<PlinkParams>::usage_error(options.error());
    if (options.has("--haplogroup-table"))
        q.haplogroup_table_path = options.value("--haplogroup-table");
    if (!read_genotype_files(options, q))
        return Parsed<PlinkParams>::usage_error(options.error());
    q.output_base = output_base_of(q.rdf_output_path);
    q.fasta_output_path = fasta_path_of(q.rdf_output_path);
    // Without --female-call-rate the data hold no declared female samples: threshold 1.
    if (!options.threshold("--missing-rate", q.missing_rate_threshold) ||
        !options.threshold("--female-call-rate", q.female_call_rate_threshold) ||
        !read_sex_inference(options, q))
        return Parsed<PlinkParams>::usage_error(options.error());
    if (options.has("--annotation")) {
        q.annotation_enabled = true;
        q.annotation_file_path = options.value("--annotation");
    }
    if (options.has("--run-log"))
        q.run_log_path = options.value("--run-log");
    q.y_only = options.has("--y-only");
    q.unique_short_names = options.has("--unique-short-names");
    return Parsed<PlinkParams>::run(std::move(q));
}

int run_plink(const PlinkParams& request, const Arguments& args) {
    PlinkParams params = request;
    params.origin = {Shell::CommandLine, invocation_of(args)};
    PlinkSummary s;
    const JobStatus status =
        run_on_terminal([&](JobControl* control) { return run_plink_job(params, &s, control); });
    if (!status.succeeded())
        return report_failure(status);
    for (const std::string& line : plink_summary_lines(s))
        std::cout << line << "\n";
    print_files(s.files_written);
    std::cout << "Run log (read by brenn network): " << full_path_of(params.run_log_path) << "\n";
    for (const std::string& w : s.haplogroups.warnings)
        std::cerr << "warning: " << w << "\n";
    print_warnings(s.warnings);
    return kExitSuccess;
}

std::string plink_help() {
    const std::string missing_rate = number_text(kDefaultMissingRate);
    const std::string no_women = number_text(kNoFemaleCallRateLimit);
    const std::string female_threshold = number_text(kDefaultFemaleThreshold);
    const std::string run_log = kDefaultRunLogName;
    return "Usage: brenn plink --isogg FILE (--ped FILE [--map FILE] | --bfile PREFIX |\n"
           "                   --vcf FILE [--sex-file FILE]) --out FILE.rdf [OPTIONS]\n"
           "\n"
           "  --isogg FILE             ISOGG table: marker;position;haplogroup per line\n"
           "  --ped FILE               PLINK PED file (one line per sample)\n"
           "  --map FILE               PLINK MAP file (default: the PED path, .ped -> .map)\n"
           "  --bfile PREFIX           PLINK binary files PREFIX.bed, PREFIX.bim, PREFIX.fam\n"
           "  --vcf FILE               VCF or BCF file, plain or bgzipped, instead of --ped\n"
           "  --sex-file FILE          with --vcf: 'ID SEX' lines (1 male, 2 female, 0 unknown);\n"
           "                           without it a sample whose calls are all haploid is male\n"
           "  --out FILE.rdf           RDF output; FASTA and reports are named from its base\n"
           "  --missing-rate X         missing-rate threshold in male samples (default " +
           missing_rate +
           ")\n"
           "  --female-call-rate X     the data hold female samples: calling-rate threshold\n"
           "                           in female samples (without it: " +
           no_women +
           ", no female report)\n"
           "  --infer-sex              classify samples without sex code by their call rate\n"
           "  --female-threshold X     call rate at or below which such a sample is female\n"
           "                           (default " +
           female_threshold +
           "; used with --infer-sex)\n"
           "  --annotation FILE        further SNP annotation file (position;col;col...)\n"
           "  --run-log FILE           where to write the run log (default ./" +
           run_log +
           ")\n"
           "  --haplogroup-table FILE  call each man's haplogroup against this table (marker,\n"
           "                           haplogroup, position, ancestral, derived; TAB-separated)\n"
           "                           and write them to BASE_haplogroups.txt\n"
           "  --y-only                 keep only the SNPs the MAP file puts on chromosome Y\n"
           "                           (Y, 24 or chrY); the SNP counts count only those\n"
           "  --unique-short-names     kept for older scripts: each SNP whose short name (the\n"
           "                           last 8 characters of its name) another SNP shares always\n"
           "                           gets a unique one made from its position, in the RDF\n"
           "                           header and the run log alike\n"
           "\n"
           "Warnings about likely mistakes in the input go to stderr (\"warning: ...\"); they\n"
           "never change an output. BASE_methods.txt records how the files were made.\n"
           "\n"
           "Thresholds are numbers from 0 to 1. A value equal to a threshold passes it.\n";
}

}  // namespace brenn::cli
