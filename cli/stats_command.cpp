#include "stats_command.h"

#include <iostream>

#include "invocation.h"
#include "job_report.h"
#include "option_reader.h"
#include "terminal_job.h"

namespace brenn::cli {

namespace {

using Request = StatsParams;

// --level major|N: the major haplogroup, or N runs of the ISOGG longhand (N from 1).
bool read_level(OptionReader& options, HaplogroupLevel& level) {
    if (!options.has("--level"))
        return true;
    const std::string& text = options.value("--level");
    if (text == "major") {
        level = {};
        return true;
    }
    std::int64_t depth = 0;
    if (!parse_whole_number(text, depth) || depth < 1 || depth > 64)
        return options.fail("--level: expected major or a depth from 1 to 64, got '" + text + "'");
    level = {false, static_cast<std::size_t>(depth)};
    return true;
}

}  // namespace

Parsed<Request> parse_stats(const Arguments& args) {
    const OptionSet set{
        {"--rdf", "--groups", "--haplogroups", "--level", "--out-dir", "--permutations", "--seed"},
        {}};
    OptionReader options("stats");
    if (!options.read(args, 1, set))
        return Parsed<Request>::usage_error(options.error());
    if (options.wants_help())
        return Parsed<Request>::help();
    Request p;
    std::int64_t permutations = static_cast<std::int64_t>(p.permutations);
    std::int64_t seed = static_cast<std::int64_t>(p.seed);
    if (!options.require("--rdf", p.rdf_path) || !options.require("--groups", p.groups_path) ||
        !options.require("--out-dir", p.out_dir) ||
        !options.whole_number("--permutations", permutations) ||
        !options.whole_number("--seed", seed) || !read_level(options, p.level))
        return Parsed<Request>::usage_error(options.error());
    if (permutations < 1 || permutations > 10'000'000) {
        options.fail("--permutations: expected a number from 1 to 10000000");
        return Parsed<Request>::usage_error(options.error());
    }
    if (options.has("--level") && !options.has("--haplogroups")) {
        options.fail("--level chooses the depth of the haplogroup frequencies; give --haplogroups");
        return Parsed<Request>::usage_error(options.error());
    }
    p.permutations = static_cast<std::size_t>(permutations);
    p.seed = static_cast<std::uint64_t>(seed);
    p.haplogroups_path = options.value("--haplogroups");
    return Parsed<Request>::run(std::move(p));
}

int run_stats(const Request& request, const Arguments& args) {
    Request params = request;
    params.origin = {Shell::CommandLine, invocation_of(args)};
    StatsSummary s;
    const JobStatus status =
        run_on_terminal([&](JobControl* control) { return brenn::run_stats(params, &s, control); });
    if (!status.succeeded())
        return report_failure(status);
    for (const std::string& line : stats_summary_lines(s))
        std::cout << line << "\n";
    print_files(s.files_written);
    for (const std::string& w : s.warnings)
        std::cerr << "warning: " << w << "\n";
    return kExitSuccess;
}

std::string stats_help() {
    const Request defaults;
    return "Usage: brenn stats --rdf FILE --groups FILE --out-dir DIR [OPTIONS]\n"
           "\n"
           "Population tables for a Y-chromosome study: haplogroup frequencies, diversity\n"
           "(Nei's h, mean pairwise differences pi), AMOVA (Excoffier, Smouse & Quattro 1992)\n"
           "with permutation tests, pairwise Phi_ST and its multidimensional scaling. Writes\n"
           "DIR/frequencies.tsv, frequencies_percent.tsv, diversity.tsv, amova.tsv, phi.tsv,\n"
           "pairwise_phi_st.tsv, mds.tsv, haplotypes.tsv, all of them in statistics.xml,\n"
           "the figures frequencies.svg/.png and mds.svg/.png, and stats_methods.txt.\n"
           "\n"
           "  --rdf FILE            the haplotypes (the PLINK job's RDF)\n"
           "  --groups FILE         SAMPLE GROUP [SUPERGROUP] lines, or the 1000 Genomes panel\n"
           "                        (sample pop super_pop ...); with supergroups the AMOVA has a\n"
           "                        second design among them\n"
           "  --haplogroups CALLS   the PLINK job's _haplogroups.txt: the frequency tables\n"
           "  --level major|N       haplogroup depth of the frequencies: the major haplogroup\n"
           "                        (default) or N runs of the ISOGG longhand (2: R1)\n"
           "  --out-dir DIR         output folder, created when missing\n"
           "  --permutations N      permutations of each test (default " +
           std::to_string(defaults.permutations) +
           ")\n"
           "  --seed S              seed of the permutations (default " +
           std::to_string(defaults.seed) +
           "); the same seed gives the\n"
           "                        same p-values on any number of cores\n"
           "\n"
           "Differences between men count characters, unweighted, over the characters and\n"
           "filled calls that build-network uses (its default missing-data rule). Frequencies\n"
           "count every man with a population; diversity and AMOVA the men the rule keeps.\n";
}

}  // namespace brenn::cli
