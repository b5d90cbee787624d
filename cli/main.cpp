// `brenn`: the command-line tool over the engine. The table lists its commands, each with its
// own file (parser, run and help); main reads the first argument against the table and hands
// the whole command line to the command, which returns the exit status.

#include <iostream>
#include <string>
#include <vector>

#include "build_network_command.h"
#include "command.h"
#include "common/output_names.h"
#include "common/version.h"
#include "date_command.h"
#include "draw_command.h"
#include "haplogroups_command.h"
#include "network_command.h"
#include "plink_command.h"
#include "stats_command.h"
#include "top_level.h"

namespace {

using namespace brenn::cli;

// In the order `brenn --help` lists them; a summary's lines end in '\n' but the last.
const Command kCommands[] = {
    command<parse_plink, run_plink, plink_help>(
        "plink",
        "find the haplotype Y-SNPs of the men in a PED/MAP data set; write RDF,\n"
        "FASTA, the run log " +
            std::string(brenn::kDefaultRunLogName) + " and quality-control reports"),
    command<parse_haplogroups, run_haplogroups, haplogroups_help>(
        "haplogroups",
        "call each man's Y haplogroup from the same inputs as plink; write\n"
        "only the calls"),
    command<parse_network, run_network, network_help>(
        "network",
        "read the network program's STA file (--filter) or FDI diagram (--fdi)\n"
        "back; write the report, and a filtered RDF/FASTA or the link workbook"),
    // Not a topic of `brenn help NAME`, which answers for the three above: `brenn help
    // build-network` gives the general help (`brenn build-network --help` its own).
    command<parse_build_network, run_build_network, build_network_help>(
        "build-network",
        "build the median-joining network of an RDF file; write the FDI\n"
        "and STA files the network command reads, NEXUS and GraphML",
        false),
    command<parse_draw, run_draw, draw_help>(
        "draw",
        "redraw a diagram file (FDI) at its own coordinates; write the\n"
        "picture STEM.svg and STEM.png",
        false),
    command<parse_date, run_date, date_help>(
        "date",
        "date the men below a node of a diagram file (rho and sigma, in\n"
        "mutations; years with a mutation rate)",
        false),
    command<parse_stats, run_stats, stats_help>(
        "stats",
        "population tables of an RDF file and a groups file: haplogroup\n"
        "frequencies, diversity, AMOVA, pairwise Phi_ST and its scaling",
        false),
};

}  // namespace

int main(int argc, char** argv) {
    const Arguments args(argv + 1, argv + argc);
    const TopLevelRequest request = read_top_level(args, kCommands);
    switch (request.kind) {
        case TopLevelRequest::Kind::UsageError:
            std::cerr << request.error << "\n";
            return kExitUsageError;
        case TopLevelRequest::Kind::Help:
            std::cout << (request.command != nullptr ? request.command->help()
                                                     : general_help(kCommands));
            return kExitSuccess;
        case TopLevelRequest::Kind::Version:
            std::cout << "brenn " << brenn::program_version() << "\n";
            return kExitSuccess;
        case TopLevelRequest::Kind::Command:
            break;
    }
    return request.command->main(args);
}
