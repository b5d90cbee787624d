#include "build_network_command.h"

#include <charconv>
#include <map>

#include "cli_args.h"
#include "jobs/build_network_summary.h"

namespace brenn::cli {

namespace {

const char* const kCommand = "build-network";

BuildNetworkCommand usage_error(std::string error) {
    BuildNetworkCommand c;
    c.error = std::move(error);
    return c;
}

// Epsilon is a whole number of weighted units, from 0 up.
bool parse_epsilon(const std::string& text, std::int64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

BuildNetworkCommand parse_build_network(const std::vector<std::string>& args) {
    const OptionSet set{
        {"--rdf", "--out-dir", "--epsilon", "--max-missing-samples", "--max-missing-per-character",
         "--groups", "--run-log", "--isogg", "--haplogroups", "--color-by"},
        {"--no-picture"}};
    std::map<std::string, std::string> v;
    std::string error;
    bool help = false;
    if (!collect_options(args, 1, set, kCommand, v, error, help))
        return usage_error(error);
    BuildNetworkCommand c;
    if (help) {
        c.kind = BuildNetworkCommand::Kind::Help;
        return c;
    }
    mjn::BuildNetworkParams& p = c.params;
    for (const char* required : {"--rdf", "--out-dir"})
        if (!v.count(required))
            return usage_error(std::string("brenn build-network: ") + required + " is required");
    p.rdf_path = v["--rdf"];
    p.out_dir = v["--out-dir"];
    if (v.count("--epsilon") && !parse_epsilon(v["--epsilon"], p.epsilon))
        return usage_error(
            "brenn build-network: --epsilon: expected a whole number from 0 up, "
            "got '" +
            v["--epsilon"] + "'");
    const std::pair<const char*, double*> thresholds[] = {
        {"--max-missing-samples", &p.missing.max_missing_samples},
        {"--max-missing-per-character", &p.missing.max_missing_per_character}};
    for (const auto& [name, target] : thresholds)
        if (v.count(name) && !parse_threshold(v[name], *target))
            return usage_error(std::string("brenn build-network: ") + name +
                               ": expected a number from 0 to 1, got '" + v[name] + "'");
    if (v.count("--groups"))
        p.groups_path = v["--groups"];
    p.picture = !v.count("--no-picture");
    draw::PictureOptions& picture = p.picture_options;
    if (v.count("--run-log") != v.count("--isogg"))
        return usage_error(
            "brenn build-network: --run-log and --isogg label the links together; give both");
    picture.run_log_file = v["--run-log"];
    picture.isogg_file = v["--isogg"];
    picture.haplogroups_file = v["--haplogroups"];
    if (v.count("--color-by")) {
        const std::string& by = v["--color-by"];
        if (by != "group" && by != "haplogroup")
            return usage_error(
                "brenn build-network: --color-by: expected group or haplogroup, got '" + by + "'");
        if (by == "haplogroup" && picture.haplogroups_file.empty())
            return usage_error("brenn build-network: --color-by haplogroup needs --haplogroups");
        if (by == "group" && p.groups_path.empty())
            return usage_error("brenn build-network: --color-by group needs --groups");
        picture.colour_by = by == "group" ? draw::ColourBy::Group : draw::ColourBy::Haplogroup;
    }
    c.kind = BuildNetworkCommand::Kind::Run;
    return c;
}

std::string build_network_help() {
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
           "                                 10 counts 10; default 0)\n"
           "  --max-missing-samples F        drop samples with more than this share of missing\n"
           "                                 calls (default 0.05)\n"
           "  --max-missing-per-character F  leave out characters with more than this share of\n"
           "                                 missing calls among the kept samples (default 0.05)\n"
           "  --groups FILE                  SAMPLE_ID GROUP lines: a TRAITS block in the NEXUS,\n"
           "                                 pie slices in the picture\n"
           "  --run-log FILE --isogg FILE    name the ISOGG haplogroups on the links of the\n"
           "                                 picture (the PLINK job's run log and ISOGG table)\n"
           "  --haplogroups FILE             the PLINK job's _haplogroups.txt: colour the men by\n"
           "                                 major haplogroup; each taxon's haplogroup in\n"
           "                                 _haplotypes.tsv (the call its men share, or every\n"
           "                                 call with its number of men)\n"
           "  --color-by group|haplogroup    which of the two colours the pies and gives the\n"
           "                                 NEXUS traits when both are given (default group)\n"
           "  --no-picture                   write no picture (STEM.svg, STEM.png)\n"
           "\n"
           "Remaining missing calls are filled from the nearest kept sample that has the\n"
           "character called. Characters that do not vary, or have more than two states, are\n"
           "left out. The build stops with a message beyond 16,384 taxa (haplotypes and median\n"
           "vectors), whose distance table would take 1 GiB. On a terminal the steps show on\n"
           "stderr; Ctrl-C stops the build (exit status 130) and names the files it completed.\n";
}

}  // namespace brenn::cli
