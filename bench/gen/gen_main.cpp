// brenn-gen: synthetic Y-chromosome data sets for the benchmarks and the demo, and stand-ins
// for the network program's output files.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "genotype_files.h"
#include "haplogroup_files.h"
#include "network_standins.h"
#include "reference_tables.h"
#include "y_model.h"

namespace {

using namespace brenn::gen;

const char* const kUsage =
    "usage:\n"
    "  brenn-gen data --out PREFIX [--samples N] [--snps N] [--seed N] [--lineages N]\n"
    "                 [--females F] [--unknown-sex F] [--missing R] [--half-missing R]\n"
    "                 [--no-three-allele]\n"
    "      writes PREFIX.ped, PREFIX.map, PREFIX_isogg.txt, PREFIX_annotation.txt, the\n"
    "      lineage tree as a haplogroup table PREFIX_haplogroup_table.txt and every man's\n"
    "      lineage PREFIX_lineages.txt\n"
    "      (defaults: 1000 samples, 500 SNPs, seed 1, 40 lineages, 15% women, 5% without\n"
    "      sex code, 0.5% missing and 0.05% half-missing calls in men)\n"
    "  brenn-gen network --run-log Brenn.log --rdf FILE.rdf --sta OUT.sta --fdi OUT.fdi\n"
    "      stand-ins for the network program's statistics and diagram files of that run\n";

int usage_error(const std::string& message) {
    std::fprintf(stderr, "brenn-gen: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// "--name value" pairs and bare flags; false on an unknown option or a missing value.
bool collect(int argc, char** argv, const std::vector<std::string>& with_value,
             const std::vector<std::string>& flags, std::map<std::string, std::string>& out,
             std::string& error) {
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        bool known = false;
        for (const auto& f : flags)
            if (a == f)
                known = true;
        if (known) {
            out[a] = "";
            continue;
        }
        for (const auto& v : with_value)
            if (a == v)
                known = true;
        if (!known) {
            error = "unknown option '" + a + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = a + " needs a value";
            return false;
        }
        out[a] = argv[++i];
    }
    return true;
}

bool read_count(const std::map<std::string, std::string>& v, const char* name, std::uint64_t& out,
                std::string& error) {
    auto it = v.find(name);
    if (it == v.end())
        return true;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(it->second.c_str(), &end, 10);
    if (it->second.empty() || *end != '\0' || it->second[0] == '-') {
        error = std::string(name) + ": expected a whole number, got '" + it->second + "'";
        return false;
    }
    out = n;
    return true;
}

bool read_fraction(const std::map<std::string, std::string>& v, const char* name, double& out,
                   std::string& error) {
    auto it = v.find(name);
    if (it == v.end())
        return true;
    char* end = nullptr;
    const double x = std::strtod(it->second.c_str(), &end);
    if (it->second.empty() || *end != '\0' || !(x >= 0 && x <= 1)) {
        error = std::string(name) + ": expected a number from 0 to 1, got '" + it->second + "'";
        return false;
    }
    out = x;
    return true;
}

int run_data(int argc, char** argv) {
    std::map<std::string, std::string> v;
    std::string error;
    if (!collect(argc, argv,
                 {"--out", "--samples", "--snps", "--seed", "--lineages", "--females",
                  "--unknown-sex", "--missing", "--half-missing"},
                 {"--no-three-allele"}, v, error))
        return usage_error(error);
    if (!v.count("--out"))
        return usage_error("--out is required");
    DataSetOptions o;
    std::uint64_t lineages = o.lineages;
    if (!read_count(v, "--samples", o.samples, error) || !read_count(v, "--snps", o.snps, error) ||
        !read_count(v, "--seed", o.seed, error) || !read_count(v, "--lineages", lineages, error) ||
        !read_fraction(v, "--females", o.female_fraction, error) ||
        !read_fraction(v, "--unknown-sex", o.unknown_fraction, error) ||
        !read_fraction(v, "--missing", o.missing_rate, error) ||
        !read_fraction(v, "--half-missing", o.half_missing_rate, error))
        return usage_error(error);
    if (lineages < 1 || lineages > 2000)
        return usage_error(
            "--lineages: expected 1 to 2000 (each node of the tree holds a ready-made row)");
    if (o.female_fraction + o.unknown_fraction > 1)
        return usage_error("--females and --unknown-sex add up to more than 1");
    if (o.missing_rate + o.half_missing_rate > 1)
        return usage_error("--missing and --half-missing add up to more than 1");
    o.lineages = static_cast<std::uint32_t>(lineages);
    o.three_allele_snps = !v.count("--no-three-allele");

    const std::string prefix = v["--out"];
    const auto start = std::chrono::steady_clock::now();
    const YModel model = build_y_model(o);
    PedTally tally;
    if (!write_ped(model, prefix + ".ped", tally, error) ||
        !write_map(model, prefix + ".map", error) ||
        !write_isogg_table(model, prefix + "_isogg.txt", error) ||
        !write_annotation(model, prefix + "_annotation.txt", error) ||
        !write_allele_table(model, prefix + "_haplogroup_table.txt", error) ||
        !write_lineages(model, tally.men_lineages, prefix + "_lineages.txt", error)) {
        std::fprintf(stderr, "brenn-gen: %s\n", error.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%s.ped: %llu samples (%llu men, %llu women, %llu without sex code) x %llu SNPs, "
        "%.1f MB in %.2f s\n",
        prefix.c_str(), static_cast<unsigned long long>(o.samples),
        static_cast<unsigned long long>(tally.men), static_cast<unsigned long long>(tally.women),
        static_cast<unsigned long long>(tally.unknown), static_cast<unsigned long long>(o.snps),
        static_cast<double>(tally.bytes) / 1e6, seconds);
    std::printf(
        "also written: %s.map, %s_isogg.txt, %s_annotation.txt, %s_haplogroup_table.txt, "
        "%s_lineages.txt\n",
        prefix.c_str(), prefix.c_str(), prefix.c_str(), prefix.c_str(), prefix.c_str());
    return 0;
}

int run_network(int argc, char** argv) {
    std::map<std::string, std::string> v;
    std::string error;
    if (!collect(argc, argv, {"--run-log", "--rdf", "--sta", "--fdi"}, {}, v, error))
        return usage_error(error);
    for (const char* required : {"--run-log", "--rdf", "--sta", "--fdi"})
        if (!v.count(required))
            return usage_error(std::string(required) + " is required");
    StandinFiles files{v["--run-log"], v["--rdf"], v["--sta"], v["--fdi"]};
    StandinSummary s;
    if (!write_network_standins(files, s, error)) {
        std::fprintf(stderr, "brenn-gen: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s, %s: %zu taxa, %zu links, %zu characters, %zu of them on more than one link\n",
                files.sta.c_str(), files.fdi.c_str(), s.taxa, s.links, s.characters, s.recurrent);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage_error("give a command: data or network");
    const std::string command = argv[1];
    if (command == "data")
        return run_data(argc, argv);
    if (command == "network")
        return run_network(argc, argv);
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    return usage_error("unknown command '" + command + "'");
}
