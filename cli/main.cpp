#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "build_network_command.h"
#include "cli_args.h"
#include "haplogroups_command.h"
#include "network/network_job.h"
#include "plink/plink_job.h"

namespace {

using brenn::cli::ParsedCommand;

void print_files(const std::vector<std::string>& files) {
    std::cout << "Written:\n";
    for (const auto& f : files) std::cout << "  " << f << "\n";
}

int report_failure(const brenn::JobStatus& status) {
    std::cerr << "brenn: " << status.message() << "\n";
    return 1;
}

int run_plink(const brenn::PlinkParams& params) {
    const bool show_progress = ::isatty(STDERR_FILENO) != 0;
    int last_shown = -1;
    brenn::PlinkProgressFn progress;
    if (show_progress) {
        progress = [&last_shown](const brenn::PlinkProgress& p) {
            if (p.bytes_total == 0) return;
            int percent = static_cast<int>(100.0 * static_cast<double>(p.bytes_done) /
                                           static_cast<double>(p.bytes_total));
            int key = p.pass * 1000 + percent;
            if (key == last_shown) return;
            last_shown = key;
            std::fprintf(stderr, "\rReading PED file, pass %d of 2: %3d%%", p.pass, percent);
            std::fflush(stderr);
        };
    }
    brenn::PlinkSummary s;
    brenn::JobStatus status = brenn::run_plink_job(params, &s, progress);
    if (show_progress && last_shown >= 0) std::fprintf(stderr, "\r%60s\r", "");
    if (!status.succeeded()) return report_failure(status);
    std::cout << "Samples: " << s.male_samples << " male, " << s.inferred_male_samples
              << " inferred male, " << s.female_samples << " female, " << s.ignored_samples
              << " ignored\n";
    std::cout << "SNPs: " << s.snp_count << " in all; " << s.haplotype_snps << " haplotype, "
              << s.female_detected_snps << " female-detected, " << s.heterozygous_snps
              << " heterozygous, " << s.high_missing_snps << " high-missing, "
              << s.multi_allelic_snps << " multi-allelic, " << s.invariant_snps
              << " invariant\n";
    if (s.haplogroups_called) brenn::cli::print_haplogroup_summary(s.haplogroups);
    print_files(s.files_written);
    return 0;
}

int run_network(const brenn::NetworkParams& params, const std::string& out_dir) {
    struct stat st {};
    if (::stat(out_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::cerr << "brenn: " << out_dir << ": output folder does not exist\n";
        return 1;
    }
    brenn::NetworkSummary s;
    brenn::JobStatus status = brenn::run_network_job(params, &s);
    if (!status.succeeded()) return report_failure(status);
    std::cout << "Run log: " << s.run_log_snps << " SNPs\n";
    if (params.FilterRecurrentMutation) {
        std::cout << "Recurrent mutations: " << s.recurrent_mutations << "\n";
    } else {
        std::cout << "Links: " << s.links << "; SNPs on links: " << s.classified_snps
                  << " classified, " << s.unclassified_snps << " unclassified\n";
    }
    print_files(s.files_written);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "build-network")
        return brenn::cli::run_build_network_command(args);
    const ParsedCommand cmd = brenn::cli::parse_command_line(args);
    switch (cmd.kind) {
        case ParsedCommand::Kind::UsageError:
            std::cerr << cmd.error << "\n";
            return 2;
        case ParsedCommand::Kind::Help:
            if (cmd.help_topic == "plink")
                std::cout << brenn::cli::plink_help();
            else if (cmd.help_topic == "haplogroups")
                std::cout << brenn::cli::haplogroups_help();
            else if (cmd.help_topic == "network")
                std::cout << brenn::cli::network_help();
            else
                std::cout << brenn::cli::general_help();
            return 0;
        case ParsedCommand::Kind::Version:
            std::cout << "brenn 0.1.0\n";
            return 0;
        case ParsedCommand::Kind::Plink:
            return run_plink(cmd.plink);
        case ParsedCommand::Kind::Haplogroups:
            return brenn::cli::run_haplogroups(cmd.plink);
        case ParsedCommand::Kind::Network:
            return run_network(cmd.network, cmd.out_dir);
    }
    return 2;
}
