#include "haplogroups_command.h"

#include <iostream>

#include "common/output_names.h"
#include "genotype_options.h"
#include "job_report.h"
#include "jobs/haplogroup_job.h"
#include "option_reader.h"
#include "terminal_job.h"

namespace brenn::cli {

Parsed<PlinkParams> parse_haplogroups(const Arguments& args) {
    OptionSet set{{"--out", "--haplogroup-table"}, {}};
    set.add(genotype_options());
    OptionReader options("haplogroups");
    if (!options.read(args, 1, set))
        return Parsed<PlinkParams>::usage_error(options.error());
    if (options.wants_help())
        return Parsed<PlinkParams>::help();
    PlinkParams q;
    if (!options.require("--out", q.rdf_output_path) ||
        !options.require("--haplogroup-table", q.haplogroup_table_path) ||
        !read_genotype_files(options, q))
        return Parsed<PlinkParams>::usage_error(options.error());
    q.output_base = output_base_of(q.rdf_output_path);
    q.fasta_output_path = fasta_path_of(q.rdf_output_path);
    if (!read_sex_inference(options, q))
        return Parsed<PlinkParams>::usage_error(options.error());
    return Parsed<PlinkParams>::run(std::move(q));
}

int run_haplogroups(const PlinkParams& params, const Arguments&) {
    HaplogroupSummary summary;
    const JobStatus status = run_on_terminal([&](JobControl* control) {
        return run_haplogroup_job(params, params.rdf_output_path, &summary, {}, control);
    });
    if (!status.succeeded())
        return report_failure(status);
    for (const std::string& w : summary.warnings)
        std::cerr << "warning: " << w << "\n";
    for (const std::string& line : haplogroup_summary_lines(summary))
        std::cout << line << "\n";
    std::cout << "Written:\n  " << summary.calls_path << "\n";
    return kExitSuccess;
}

std::string haplogroups_help() {
    return "Usage: brenn haplogroups --haplogroup-table FILE (--ped FILE [--map FILE] |\n"
           "                   --bfile PREFIX | --vcf FILE [--sex-file FILE]) --out FILE "
           "[OPTIONS]\n"
           "\n"
           "Calls each man's Y haplogroup and writes only the calls (one line per man).\n"
           "\n"
           "  --haplogroup-table FILE  marker, haplogroup, position, ancestral and derived\n"
           "                           allele per line, TAB-separated (the curated ISOGG layout)\n"
           "  --ped FILE               PLINK PED file (one line per sample)\n"
           "  --map FILE               PLINK MAP file (default: the PED path, .ped -> .map)\n"
           "  --bfile PREFIX           PLINK binary files PREFIX.bed, PREFIX.bim, PREFIX.fam\n"
           "  --vcf FILE               VCF or BCF file, plain or bgzipped, instead of --ped\n"
           "  --sex-file FILE          with --vcf: 'ID SEX' lines (1 male, 2 female, 0 unknown)\n"
           "  --out FILE               the calls file\n"
           "  --infer-sex              classify samples without sex code by their call rate\n"
           "  --female-threshold X     call rate at or below which such a sample is female\n"
           "                           (default " +
           number_text(kDefaultFemaleThreshold) + "; used with --infer-sex)\n";
}

}  // namespace brenn::cli
