#include "cli_args.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <map>

#include "common/output_names.h"

namespace brenn::cli {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Collects "--name value" and "--name=value" pairs; the last of a repeated option wins.
bool collect_options(const std::vector<std::string>& args, std::size_t from, const OptionSet& set,
                     const std::string& command, std::map<std::string, std::string>& values,
                     std::string& error, bool& wants_help) {
    for (std::size_t i = from; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            wants_help = true;
            return true;
        }
        std::string value;
        bool has_inline = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            has_inline = true;
        }
        if (set.is_flag(arg)) {
            if (has_inline) {
                error = "brenn " + command + ": " + arg + " takes no value";
                return false;
            }
            values[arg] = "";
            continue;
        }
        if (!set.takes_value(arg)) {
            error = "brenn " + command + ": unknown option '" + args[i] + "'";
            return false;
        }
        if (!has_inline) {
            if (i + 1 >= args.size()) {
                error = "brenn " + command + ": " + arg + " needs a value";
                return false;
            }
            value = args[++i];
        }
        if (value.empty()) {
            error = "brenn " + command + ": " + arg + " needs a non-empty value";
            return false;
        }
        values[arg] = value;
    }
    return true;
}

namespace {

bool threshold_option(const std::map<std::string, std::string>& values, const std::string& name,
                      const std::string& command, double& out, std::string& error) {
    auto it = values.find(name);
    if (it == values.end())
        return true;
    if (!parse_threshold(it->second, out)) {
        error = "brenn " + command + ": " + name + ": expected a number from 0 to 1, got '" +
                it->second + "'";
        return false;
    }
    return true;
}

bool require(const std::map<std::string, std::string>& values, const std::string& name,
             const std::string& command, std::string& out, std::string& error) {
    auto it = values.find(name);
    if (it == values.end()) {
        error = "brenn " + command + ": " + name + " is required";
        return false;
    }
    out = it->second;
    return true;
}

ParsedCommand usage_error(std::string error) {
    ParsedCommand p;
    p.kind = ParsedCommand::Kind::UsageError;
    p.error = std::move(error);
    return p;
}

// The forms genotypes come in on the command line, one option each; a run names exactly one.
struct InputForm {
    const char* option;
    GenotypeFormat format;
};
constexpr InputForm kInputForms[] = {
    {"--ped", GenotypeFormat::Ped},
    {"--bfile", GenotypeFormat::PlinkBinary},
    {"--vcf", GenotypeFormat::Vcf},
};

// Options that belong to one input form only.
struct FormOption {
    const char* option;
    GenotypeFormat format;
};
constexpr FormOption kFormOptions[] = {
    {"--map", GenotypeFormat::Ped},
    {"--sex-file", GenotypeFormat::Vcf},  // PED and .fam files have a sex column of their own
};

// Fills the genotype files of `q` from the one input form `values` name; the usage error
// otherwise.
std::string genotype_input(const std::map<std::string, std::string>& values,
                           const std::string& command, PlinkParams& q) {
    const InputForm* form = nullptr;
    std::string names;
    std::size_t given = 0;
    for (std::size_t i = 0; i < std::size(kInputForms); ++i) {
        const InputForm& f = kInputForms[i];
        names += i == 0 ? "" : i + 1 == std::size(kInputForms) ? " and " : ", ";
        names += f.option;
        if (values.count(f.option)) {
            form = &f;
            ++given;
        }
    }
    if (given != 1)
        return "brenn " + command + ": give exactly one of " + names;
    for (const FormOption& o : kFormOptions) {
        if (values.count(o.option) && o.format != form->format)
            return "brenn " + command + ": " + o.option + " does not go with " + form->option;
    }
    const std::string& value = values.at(form->option);
    q.genotypes.format = form->format;
    switch (form->format) {
        case GenotypeFormat::Ped:
            q.genotypes.genotype_file_path = value;
            q.genotypes.map_file_path = values.count("--map")
                                            ? values.at("--map")
                                            : map_path_of(q.genotypes.genotype_file_path);
            break;
        case GenotypeFormat::PlinkBinary:
            // The trio's prefix, as PLINK takes it.
            q.genotypes.genotype_file_path = value + ".bed";
            q.genotypes.map_file_path = value + ".bim";
            q.genotypes.fam_file_path = value + ".fam";
            break;
        case GenotypeFormat::Vcf:
            q.genotypes.genotype_file_path = value;
            if (auto sex = values.find("--sex-file"); sex != values.end())
                q.genotypes.sex_file_path = sex->second;
            break;
    }
    return {};
}

// `brenn plink`, or with `calls_only` `brenn haplogroups`: the same inputs, no ISOGG table,
// a haplogroup table required and --out naming the calls file.
ParsedCommand parse_plink(const std::vector<std::string>& args, bool calls_only) {
    const std::string command = calls_only ? "haplogroups" : "plink";
    OptionSet set{{"--ped", "--map", "--bfile", "--vcf", "--sex-file", "--out",
                   "--female-threshold", "--haplogroup-table"},
                  {"--infer-sex"}};
    if (!calls_only)
        set.flags.insert(set.flags.end(), {"--y-only", "--unique-short-names"});
    if (!calls_only)
        set.with_value.insert(
            set.with_value.end(),
            {"--isogg", "--missing-rate", "--female-call-rate", "--annotation", "--run-log"});
    std::map<std::string, std::string> v;
    std::string error;
    bool help = false;
    if (!collect_options(args, 1, set, command, v, error, help))
        return usage_error(error);
    ParsedCommand p;
    if (help) {
        p.kind = ParsedCommand::Kind::Help;
        p.help_topic = command;
        return p;
    }
    PlinkParams& q = p.plink;
    if ((!calls_only && !require(v, "--isogg", command, q.isogg_file_path, error)) ||
        !require(v, "--out", command, q.rdf_output_path, error) ||
        (calls_only && !require(v, "--haplogroup-table", command, q.haplogroup_table_path, error)))
        return usage_error(error);
    if (auto it = v.find("--haplogroup-table"); it != v.end())
        q.haplogroup_table_path = it->second;
    if (std::string form_error = genotype_input(v, command, q); !form_error.empty())
        return usage_error(form_error);
    q.output_base = output_base_of(q.rdf_output_path);
    q.fasta_output_path = fasta_path_of(q.rdf_output_path);

    q.missing_rate_threshold = kDefaultMissingRate;
    if (!threshold_option(v, "--missing-rate", "plink", q.missing_rate_threshold, error))
        return usage_error(error);
    // Without --female-call-rate the data hold no declared female samples: threshold 1.
    q.female_call_rate_threshold = kNoFemaleCallRateLimit;
    if (!threshold_option(v, "--female-call-rate", "plink", q.female_call_rate_threshold, error))
        return usage_error(error);
    // --female-threshold is checked even without --infer-sex, but then has no effect, as the
    // window empties that field when its box is unchecked.
    double female_threshold = kDefaultFemaleThreshold;
    if (!threshold_option(v, "--female-threshold", command, female_threshold, error))
        return usage_error(error);
    q.infer_sex = v.count("--infer-sex") > 0;
    q.female_threshold = q.infer_sex ? female_threshold : kDefaultFemaleThreshold;

    if (auto it = v.find("--annotation"); it != v.end()) {
        q.annotation_enabled = true;
        q.annotation_file_path = it->second;
    }
    if (auto it = v.find("--run-log"); it != v.end())
        q.run_log_path = it->second;
    q.y_only = v.count("--y-only") > 0;
    q.unique_short_names = v.count("--unique-short-names") > 0;
    p.kind = calls_only ? ParsedCommand::Kind::Haplogroups : ParsedCommand::Kind::Plink;
    return p;
}

ParsedCommand parse_network(const std::vector<std::string>& args) {
    const OptionSet set{
        {"--isogg", "--out-dir", "--fdi", "--sta", "--rdf", "--annotation", "--run-log"},
        {"--filter"}};
    std::map<std::string, std::string> v;
    std::string error;
    bool help = false;
    if (!collect_options(args, 1, set, "network", v, error, help))
        return usage_error(error);
    ParsedCommand p;
    if (help) {
        p.kind = ParsedCommand::Kind::Help;
        p.help_topic = "network";
        return p;
    }
    NetworkParams& q = p.network;
    if (!require(v, "--isogg", "network", q.isogg_file_path, error) ||
        !require(v, "--out-dir", "network", p.out_dir, error))
        return usage_error(error);
    const bool filter = v.count("--filter") > 0;
    if (filter) {
        if (v.count("--fdi"))
            return usage_error("brenn network: --fdi and --filter exclude each other");
        if (!require(v, "--sta", "network", q.sta_file_path, error) ||
            !require(v, "--rdf", "network", q.rdf_file_path, error))
            return usage_error(error);
    } else {
        if (v.count("--sta") || v.count("--rdf"))
            return usage_error("brenn network: --sta and --rdf belong to --filter");
        if (!v.count("--fdi"))
            return usage_error("brenn network: give --fdi FILE, or --filter --sta FILE --rdf FILE");
        q.fdi_file_path = v["--fdi"];
    }
    q.filter_recurrent_mutation = filter;
    q.generate_new_rdf = filter;
    const NetworkOutputNames names = network_output_names(p.out_dir, filter);
    q.report_file_path = names.report;
    q.link_file_path = names.link;
    q.annotation_file_path = names.annotation;
    if (auto it = v.find("--annotation"); it != v.end()) {
        q.snp_annotation_enabled = true;
        q.snp_annotation_file_path = it->second;
    }
    if (auto it = v.find("--run-log"); it != v.end())
        q.run_log_path = it->second;
    p.kind = ParsedCommand::Kind::Network;
    return p;
}

}  // namespace

bool parse_threshold(const std::string& text, double& value) {
    // digits [. digits] | . digits, then an optional exponent
    std::size_t i = 0, n = text.size();
    std::size_t mantissa_digits = 0;
    while (i < n && is_digit(text[i]))
        ++i, ++mantissa_digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i]))
            ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exp_digits = 0;
        while (i < n && is_digit(text[i]))
            ++i, ++exp_digits;
        if (exp_digits == 0)
            return false;
    }
    if (i != n)
        return false;
    double parsed = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + n, parsed);
    if (ptr != text.data() + n)
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Underflow to a tiny number is still a number from 0 to 1; overflow is not.
        bool tiny = text.find_first_of("eE") != std::string::npos &&
                    text.find('-', text.find_first_of("eE")) != std::string::npos;
        if (!tiny)
            return false;
        parsed = 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(parsed) || parsed < 0.0 || parsed > 1.0)
        return false;
    value = parsed;
    return true;
}

ParsedCommand parse_command_line(const std::vector<std::string>& args) {
    ParsedCommand p;
    if (args.empty())
        return usage_error("brenn: give a command: plink or network (see brenn --help)");
    const std::string& cmd = args[0];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        p.kind = ParsedCommand::Kind::Help;
        if (cmd == "help" && args.size() > 1)
            p.help_topic = args[1];
        return p;
    }
    if (cmd == "--version") {
        p.kind = ParsedCommand::Kind::Version;
        return p;
    }
    if (cmd == "plink")
        return parse_plink(args, false);
    if (cmd == "haplogroups")
        return parse_plink(args, true);
    if (cmd == "network")
        return parse_network(args);
    return usage_error("brenn: unknown command '" + cmd + "' (see brenn --help)");
}

std::string general_help() {
    return "Usage: brenn COMMAND [OPTIONS]\n"
           "\n"
           "Y-chromosome haplotypes from PLINK genotypes for phylogenetic network programs,\n"
           "and the network read back against the ISOGG Y-SNP index.\n"
           "\n"
           "Commands:\n"
           "  plink     find the haplotype Y-SNPs of the men in a PED/MAP data set; write RDF,\n"
           "            FASTA, the run log Brenn.log and quality-control reports\n"
           "  haplogroups  call each man's Y haplogroup from the same inputs as plink; write\n"
           "            only the calls\n"
           "  network   read the network program's STA file (--filter) or FDI diagram (--fdi)\n"
           "            back; write the report, and a filtered RDF/FASTA or the link workbook\n"
           "  build-network  build the median-joining network of an RDF file; write the FDI\n"
           "            and STA files the network command reads, NEXUS and GraphML\n"
           "\n"
           "Run 'brenn COMMAND --help' for the options of a command.\n"
           "Exit status: 0 success, 1 a file could not be read or written, 2 usage error.\n";
}

std::string plink_help() {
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
           "  --missing-rate X         missing-rate threshold in male samples (default 0.05)\n"
           "  --female-call-rate X     the data hold female samples: calling-rate threshold\n"
           "                           in female samples (without it: 1, no female report)\n"
           "  --infer-sex              classify samples without sex code by their call rate\n"
           "  --female-threshold X     call rate at or below which such a sample is female\n"
           "                           (default 0.9; used with --infer-sex)\n"
           "  --annotation FILE        further SNP annotation file (position;col;col...)\n"
           "  --run-log FILE           where to write the run log (default ./Brenn.log)\n"
           "  --haplogroup-table FILE  call each man's haplogroup against this table (marker,\n"
           "                           haplogroup, position, ancestral, derived; TAB-separated)\n"
           "                           and write them to BASE_haplogroups.txt\n"
           "  --y-only                 keep only the SNPs the MAP file puts on chromosome Y\n"
           "                           (Y, 24 or chrY); the SNP counts count only those\n"
           "  --unique-short-names     give each SNP whose short name (the last 8 characters\n"
           "                           of its name) another SNP shares a unique one made from\n"
           "                           its position, in the RDF header and the run log alike\n"
           "\n"
           "Warnings about likely mistakes in the input go to stderr (\"warning: ...\"); they\n"
           "never change an output. BASE_methods.txt records how the files were made.\n"
           "\n"
           "Thresholds are numbers from 0 to 1. A value equal to a threshold passes it.\n";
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
           "                           (default 0.9; used with --infer-sex)\n";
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
           "  --run-log FILE           the run log of the PLINK run (default ./Brenn.log)\n";
}

}  // namespace brenn::cli
