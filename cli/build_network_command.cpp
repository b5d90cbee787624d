#include "build_network_command.h"

#include <iostream>

#include "invocation.h"
#include "job_report.h"
#include "jobs/build_network_summary.h"
#include "option_reader.h"
#include "terminal_job.h"

namespace brenn::cli {

namespace {

using Request = mjn::BuildNetworkParams;

const char* colour_by_name(draw::ColourBy by) {
    return by == draw::ColourBy::Group ? "group" : "haplogroup";
}

// --run-log with --isogg, --haplogroups and --color-by: what the picture shows.
bool read_picture(OptionReader& options, Request& p) {
    p.picture = !options.has("--no-picture");
    draw::PictureOptions& picture = p.picture_options;
    if (options.has("--run-log") != options.has("--isogg"))
        return options.fail("--run-log and --isogg label the links together; give both");
    picture.run_log_file = options.value("--run-log");
    picture.isogg_file = options.value("--isogg");
    picture.haplogroups_file = options.value("--haplogroups");
    if (!options.has("--color-by"))
        return true;
    const std::string& by = options.value("--color-by");
    if (by != "group" && by != "haplogroup")
        return options.fail("--color-by: expected group or haplogroup, got '" + by + "'");
    if (by == "haplogroup" && picture.haplogroups_file.empty())
        return options.fail("--color-by haplogroup needs --haplogroups");
    if (by == "group" && p.groups_path.empty())
        return options.fail("--color-by group needs --groups");
    picture.colour_by = by == "group" ? draw::ColourBy::Group : draw::ColourBy::Haplogroup;
    return true;
}

}  // namespace

Parsed<Request> parse_build_network(const Arguments& args) {
    const OptionSet set{
        {"--rdf", "--out-dir", "--epsilon", "--max-missing-samples", "--max-missing-per-character",
         "--groups", "--run-log", "--isogg", "--haplogroups", "--color-by"},
        {"--no-picture"}};
    OptionReader options("build-network");
    if (!options.read(args, 1, set))
        return Parsed<Request>::usage_error(options.error());
    if (options.wants_help())
        return Parsed<Request>::help();
    Request p;
    if (!options.require("--rdf", p.rdf_path) || !options.require("--out-dir", p.out_dir) ||
        !options.whole_number("--epsilon", p.epsilon) ||
        !options.threshold("--max-missing-samples", p.missing.max_missing_samples) ||
        !options.threshold("--max-missing-per-character", p.missing.max_missing_per_character))
        return Parsed<Request>::usage_error(options.error());
    if (options.has("--groups"))
        p.groups_path = options.value("--groups");
    if (!read_picture(options, p))
        return Parsed<Request>::usage_error(options.error());
    return Parsed<Request>::run(std::move(p));
}

int run_build_network(const Request& request, const Arguments& args) {
    Request params = request;
    params.origin = {Shell::CommandLine, invocation_of(args)};
    mjn::BuildNetworkSummary s;
    const JobStatus status = run_on_terminal(
        [&](JobControl* control) { return mjn::run_build_network(params, &s, control); });
    if (!status.succeeded())
        return report_failure(status);
    std::cout << mjn::build_network_summary_text(params, s);
    return kExitSuccess;
}

std::string build_network_help() {
    const Request defaults;
    const std::string epsilon = std::to_string(defaults.epsilon);
    const std::string missing_samples = number_text(defaults.missing.max_missing_samples);
    const std::string missing_characters = number_text(defaults.missing.max_missing_per_character);
    const std::string colour_by = colour_by_name(defaults.picture_options.colour_by);
    return "Usage: brenn build-network --rdf FILE --out-dir DIR [OPTIONS]\n"
           "\n"
           "Builds the median-joining network (Bandelt, Forster & Roehl 1999) of the haplotypes\n"
           "in an RDF file and writes DIR/STEM.fdi, .sta, _haplotypes.tsv, .nex, .graphml and\n"
           "the picture STEM.svg and STEM.png (laid out as the FDI; no display needed);\n"
           "the NETWORK job reads the FDI (--fdi) and the STA (--filter) as they are.\n"
           "\n"
           "  --rdf FILE                     the haplotypes (the PLINK job's RDF, or a filtered "
           "one)\n"
           "  --out-dir DIR                  output folder, created when missing\n"
           "  --epsilon N                    tolerance in weighted units (a character of weight\n"
           "                                 10 counts 10; default " +
           epsilon +
           ")\n"
           "  --max-missing-samples F        drop samples with more than this share of missing\n"
           "                                 calls (default " +
           missing_samples +
           ")\n"
           "  --max-missing-per-character F  leave out characters with more than this share of\n"
           "                                 missing calls among the kept samples (default " +
           missing_characters +
           ")\n"
           "  --groups FILE                  SAMPLE_ID GROUP lines: a TRAITS block in the NEXUS,\n"
           "                                 pie slices in the picture\n"
           "  --run-log FILE --isogg FILE    name the ISOGG haplogroups on the links of the\n"
           "                                 picture (the PLINK job's run log and ISOGG table)\n"
           "  --haplogroups FILE             the PLINK job's _haplogroups.txt: colour the men by\n"
           "                                 major haplogroup; each taxon's haplogroup in\n"
           "                                 _haplotypes.tsv (the call its men share, or every\n"
           "                                 call with its number of men)\n"
           "  --color-by group|haplogroup    which of the two colours the pies and gives the\n"
           "                                 NEXUS traits when both are given (default " +
           colour_by +
           ")\n"
           "  --no-picture                   write no picture (STEM.svg, STEM.png)\n"
           "\n"
           "Remaining missing calls are filled from the nearest kept sample that has the\n"
           "character called. Characters that do not vary, or have more than two states, are\n"
           "left out. The build stops with a message and exit status " +
           std::to_string(kExitFailure) +
           ", writing nothing, beyond\n"
           "16,384 taxa (haplotypes and median vectors, whose distance table would take 1 GiB)\n"
           "or 20,000,000 links. STEM_methods.txt records the settings, the summary and the wall\n"
           "time of each step. On a terminal the steps show on stderr; Ctrl-C stops the build\n"
           "(exit status " +
           std::to_string(kExitInterrupted) + ") and names the files it completed.\n";
}

}  // namespace brenn::cli
