#include "date_command.h"

#include <iostream>

#include "clade_options.h"
#include "dating/diagram_dating.h"
#include "job_report.h"
#include "jobs/clade_networks.h"

namespace brenn::cli {

Parsed<DateRequest> parse_date(const Arguments& args) {
    OptionSet set{{"--fdi", "--root"}, {}};
    set.add(kClockOptionSet);
    OptionReader options("date");
    if (!options.read(args, 1, set))
        return Parsed<DateRequest>::usage_error(options.error());
    if (options.wants_help())
        return Parsed<DateRequest>::help();
    DateRequest r;
    if (!options.require("--fdi", r.fdi_path) || !options.require("--root", r.root) ||
        !read_clock(options, r.clock))
        return Parsed<DateRequest>::usage_error(options.error());
    return Parsed<DateRequest>::run(std::move(r));
}

int run_date(const DateRequest& request, const Arguments&) {
    FdiDiagram diagram;
    if (JobStatus st = read_fdi_diagram(request.fdi_path, diagram); !st.succeeded())
        return report_failure(st);
    CladeTableRow row;
    if (JobStatus st =
            dating::date_diagram(diagram, request.fdi_path, request.root, request.clock, row);
        !st.succeeded())
        return report_failure(st);
    std::cout << clades_table_text({row});
    if (!request.clock)
        std::cerr << mjn::kNoYearsNote << "\n";
    return kExitSuccess;
}

std::string date_help() {
    return "Usage: brenn date --fdi FILE --root TAXON [--mutation-rate R --callable-bp L]\n"
           "\n"
           "Dates the men of a diagram file (Brenn's or the network program's FDI) from the\n"
           "taxon TAXON: rho, the mean number of mutations between TAXON and each man along the\n"
           "shortest path, and sigma from the tree of those paths (Forster et al. 1996;\n"
           "Saillard et al. 2000). Men are counted by TAXON_FREQUENCY; TAXON is named as the\n"
           "file has it, padding blanks optional (\"mv 1\", \"mv1\", \"H_12\"). Prints the\n"
           "clade table (the header of build-network's STEM_clades.tsv) on stdout.\n"
           "\n"
           "  --fdi FILE                     the diagram file\n"
           "  --root TAXON                   the founder\n" +
           clock_options_help() +
           "\n"
           "Array SNPs are ascertained, so mutation counts on them are not proportional to\n"
           "time: without --mutation-rate and --callable-bp no years are printed.\n";
}

}  // namespace brenn::cli
