#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "build_network_command.h"
#include "cli_args.h"
#include "common/job_control.h"
#include "common/output_names.h"
#include "common/version.h"
#include "haplogroups_command.h"
#include "jobs/build_network_summary.h"
#include "jobs/network_job.h"
#include "jobs/plink_job.h"
#include "jobs/plink_methods.h"

namespace {

using brenn::cli::ParsedCommand;

// The job of this process, for the interrupt handler: Ctrl-C stops it at the next step or
// chunk, leaving what a failure there would leave, instead of killing it mid-line.
brenn::JobControl* running_job = nullptr;

extern "C" void on_interrupt(int) {
    if (running_job != nullptr)
        running_job->request_cancel();
}

// Ctrl-C asks the job to stop for as long as it runs; a second Ctrl-C kills the process.
class InterruptStopsJob {
  public:
    explicit InterruptStopsJob(brenn::JobControl& control) {
        running_job = &control;
        struct sigaction action {};
        action.sa_handler = on_interrupt;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptStopsJob() {
        sigaction(SIGINT, &previous_, nullptr);
        running_job = nullptr;
    }
    InterruptStopsJob(const InterruptStopsJob&) = delete;
    InterruptStopsJob& operator=(const InterruptStopsJob&) = delete;

  private:
    struct sigaction previous_ {};
};

// Step progress on stderr, only when a person watches it there: one line rewritten in place.
class TerminalProgress {
  public:
    TerminalProgress() : shown_(::isatty(STDERR_FILENO) != 0) {}
    ~TerminalProgress() { clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    brenn::JobProgressFn callback() {
        if (!shown_)
            return {};
        return [this](const brenn::JobProgress& p) { show(p); };
    }
    void clear() {
        if (width_ > 0)
            std::fprintf(stderr, "\r%*s\r", width_, "");
        std::fflush(stderr);
        width_ = 0;
    }

  private:
    void show(const brenn::JobProgress& p) {
        const int percent = static_cast<int>(100.0 * p.fraction());
        std::string text = "[" + std::to_string(p.step_number) + "/" +
                           std::to_string(p.step_count) + "] " + p.step;
        if (p.total > 0)
            text += ": " + std::to_string(100 * p.done / p.total) + "%";
        const std::string key = text + std::to_string(percent);
        if (key == last_)
            return;
        last_ = key;
        clear();
        width_ = static_cast<int>(text.size());
        std::fprintf(stderr, "%s", text.c_str());
        std::fflush(stderr);
    }
    bool shown_;
    int width_ = 0;
    std::string last_;
};

void print_files(const std::vector<std::string>& files) {
    std::cout << "Files written:\n";
    for (const auto& f : files)
        std::cout << "  " << brenn::full_path_of(f) << "\n";
}

void print_warnings(const brenn::JobWarnings& warnings) {
    for (const brenn::JobWarning& w : warnings)
        std::cerr << "warning: " << brenn::warning_text(w, brenn::Shell::CommandLine) << "\n";
}

int report_failure(const brenn::JobStatus& status) {
    std::cerr << "brenn: " << status.message() << "\n";
    return status.was_cancelled() ? 130 : 1;
}

// The command as typed, for the methods record; arguments with blanks or quotes are quoted.
std::string invocation_of(const std::vector<std::string>& args) {
    std::string text = "brenn";
    for (const std::string& a : args) {
        text += ' ';
        if (!a.empty() && a.find_first_of(" \t\'\"\\$`") == std::string::npos) {
            text += a;
            continue;
        }
        text += '\'';
        for (char c : a) {
            if (c == '\'')
                text += "'\\''";
            else
                text += c;
        }
        text += '\'';
    }
    return text;
}

int run_plink(brenn::PlinkParams params, const std::vector<std::string>& args) {
    params.origin = {brenn::Shell::CommandLine, invocation_of(args)};
    brenn::PlinkSummary s;
    TerminalProgress progress;
    brenn::JobControl control(progress.callback());
    brenn::JobStatus status;
    {
        InterruptStopsJob interrupt(control);
        status = brenn::run_plink_job(params, &s, &control);
    }
    progress.clear();
    if (!status.succeeded())
        return report_failure(status);
    for (const std::string& line : brenn::plink_summary_lines(s))
        std::cout << line << "\n";
    print_files(s.files_written);
    std::cout << "Run log (read by brenn network): " << brenn::full_path_of(params.run_log_path)
              << "\n";
    for (const std::string& w : s.haplogroups.warnings)
        std::cerr << "warning: " << w << "\n";
    print_warnings(s.warnings);
    return 0;
}

int run_network(brenn::NetworkParams params, const std::string& out_dir,
                const std::vector<std::string>& args) {
    struct stat st {};
    if (::stat(out_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::cerr << "brenn: " << out_dir << ": output folder does not exist\n";
        return 1;
    }
    params.origin = {brenn::Shell::CommandLine, invocation_of(args)};
    brenn::NetworkSummary s;
    TerminalProgress progress;
    brenn::JobControl control(progress.callback());
    brenn::JobStatus status;
    {
        InterruptStopsJob interrupt(control);
        status = brenn::run_network_job(params, &s, &control);
    }
    progress.clear();
    if (!status.succeeded())
        return report_failure(status);
    for (const std::string& line : brenn::network_summary_lines(s))
        std::cout << line << "\n";
    print_files(s.files_written);
    print_warnings(s.warnings);
    return 0;
}

int run_build_network(const std::vector<std::string>& args) {
    const brenn::cli::BuildNetworkCommand c = brenn::cli::parse_build_network(args);
    if (c.kind == brenn::cli::BuildNetworkCommand::Kind::UsageError) {
        std::cerr << c.error << "\n";
        return 2;
    }
    if (c.kind == brenn::cli::BuildNetworkCommand::Kind::Help) {
        std::cout << brenn::cli::build_network_help();
        return 0;
    }
    brenn::mjn::BuildNetworkSummary s;
    TerminalProgress progress;
    brenn::JobControl control(progress.callback());
    brenn::JobStatus status;
    {
        InterruptStopsJob interrupt(control);
        status = brenn::mjn::run_build_network(c.params, &s, &control);
    }
    progress.clear();
    if (!status.succeeded())
        return report_failure(status);
    std::cout << brenn::mjn::build_network_summary_text(c.params, s);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "build-network")
        return run_build_network(args);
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
            std::cout << "brenn " << brenn::program_version() << "\n";
            return 0;
        case ParsedCommand::Kind::Plink:
            return run_plink(cmd.plink, args);
        case ParsedCommand::Kind::Haplogroups:
            return brenn::cli::run_haplogroups(cmd.plink);
        case ParsedCommand::Kind::Network:
            return run_network(cmd.network, cmd.out_dir, args);
    }
    return 2;
}
