#include "build_network_command.h"

#include <iostream>

#include "clade_options.h"
#include "invocation.h"
#include "job_report.h"
#include "jobs/clade_networks_summary.h"
#include "option_reader.h"
#include "picture_style_options.h"
#include "terminal_job.h"

namespace brenn::cli {

namespace {

using Request = mjn::BuildNetworkParams;

const char* colour_by_name(draw::ColourBy by) {
    switch (by) {
        case draw::ColourBy::Group:
            return "group";
        case draw::ColourBy::Supergroup:
            return "supergroup";
        case draw::ColourBy::Haplogroup:
            break;
    }
    return "haplogroup";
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
    if (by != "group" && by != "supergroup" && by != "haplogroup")
        return options.fail("--color-by: expected group, supergroup or haplogroup, got '" + by +
                            "'");
    if (by == "haplogroup" && picture.haplogroups_file.empty())
        return options.fail("--color-by haplogroup needs --haplogroups");
    if (by != "haplogroup" && p.groups_path.empty())
        return options.fail("--color-by " + by + " needs --groups");
    picture.colour_by = by == "group"        ? draw::ColourBy::Group
                        : by == "supergroup" ? draw::ColourBy::Supergroup
                                             : draw::ColourBy::Haplogroup;
    return true;
}

}  // namespace

Parsed<Request> parse_build_network(const Arguments& args) {
    OptionSet set{
        {"--rdf", "--out-dir", "--epsilon", "--max-missing-samples", "--max-missing-per-character",
         "--groups", "--run-log", "--isogg", "--haplogroups", "--color-by", "--layout"},
        {"--no-picture"}};
    set.add(kCladeOptionSet);
    set.add(kClockOptionSet);
    set.add(picture_style_option_set());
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
    p.layout_path = options.value("--layout");
    if (!read_picture(options, p) || !read_picture_style(options, p.picture_options) ||
        !read_clade_options(options, p.clades))
        return Parsed<Request>::usage_error(options.error());
    if (p.clades.splits() && p.picture_options.haplogroups_file.empty()) {
        options.fail(std::string(options.has("--clade") ? "--clade" : "--per-clade") +
                     " needs --haplogroups");
        return Parsed<Request>::usage_error(options.error());
    }
    return Parsed<Request>::run(std::move(p));
}

int run_build_network(const Request& request, const Arguments& args) {
    Request params = request;
    params.origin = {Shell::CommandLine, invocation_of(args)};
    mjn::CladeNetworksSummary s;
    const JobStatus status = run_on_terminal(
        [&](JobControl* control) { return mjn::run_clade_networks(params, &s, control); });
    if (!s.unknown_clade.empty()) {
        std::cerr << "brenn build-network: " << s.unknown_clade << "\n";
        return kExitUsageError;
    }
    if (!status.succeeded())
        return report_failure(status);
    for (const mjn::CladeNetwork& n : s.networks)
        print_warnings(n.build.warnings);
    std::cout << mjn::clade_networks_summary_text(params, s);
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
           "  --color-by group|supergroup|haplogroup\n"
           "                                 what colours the pies: the groups, their second\n"
           "                                 level (SAMPLE_ID GROUP SUPERGROUP lines) or the\n"
           "                                 haplogroup calls; group or haplogroup also gives\n"
           "                                 the NEXUS traits (default " +
           colour_by + ")\n" + picture_style_help() +
           "  --layout FILE.fdi              keep the taxa where this diagram has them (an FDI\n"
           "                                 written before, or saved from the window)\n"
           "  --no-picture                   write no picture (STEM.svg, STEM.png)\n" +
           clade_options_help() + clock_options_help() +
           "\n"
           "With --run-log, --isogg and --haplogroups every clade named on a link is dated\n"
           "(rho and sigma in mutations, Forster et al. 1996; Saillard et al. 2000) from the\n"
           "end of its link on its men's side, into DIR/STEM_clades.tsv; a clade's own network\n"
           "(--clade, --per-clade) from where the clades below it branch off. Array SNPs are\n"
           "ascertained: no years without --mutation-rate and --callable-bp.\n"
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
           std::to_string(kExitInterrupted) + ") and leaves every old file as it was.\n";
}

}  // namespace brenn::cli
