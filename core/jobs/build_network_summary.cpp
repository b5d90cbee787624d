#include "jobs/build_network_summary.h"

#include <cstdio>
#include <sstream>

#include "common/output_names.h"

namespace brenn::mjn {

namespace {

void list(std::ostringstream& out, const char* label, const std::vector<std::string>& names) {
    if (names.empty())
        return;
    out << "  " << label << ":";
    for (const std::string& n : names)
        out << " " << n;
    out << "\n";
}

std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

std::string step_times_text(const BuildNetworkTimes& t) {
    return "Step times (wall): read " + seconds_text(t.read) + ", fill " + seconds_text(t.fill) +
           ", spanning networks " + seconds_text(t.spanning) + ", medians " +
           seconds_text(t.medians) + ", layout " + seconds_text(t.layout) + ", writers " +
           seconds_text(t.write);
}

// At most this many recurrent characters are named; the STA file counts every character's
// mutations, so the rest is one file away instead of a wall of names.
constexpr std::size_t kRecurrentNamed = 10;

void list_recurrent(std::ostringstream& out, const BuildNetworkSummary& s) {
    if (s.recurrent.size() <= kRecurrentNamed) {
        list(out, "recurrent", s.recurrent);
        return;
    }
    out << "  recurrent (the first " << kRecurrentNamed << "):";
    for (std::size_t k = 0; k < kRecurrentNamed; ++k)
        out << " " << s.recurrent[k];
    out << " … (all " << s.recurrent.size() << " with their mutation counts in "
        << full_path_of(s.outputs.sta) << ")\n";
}

// Everything but the files written, one line each; warnings first.
std::string counts_text(const BuildNetworkParams& p, const BuildNetworkSummary& s) {
    std::ostringstream out;
    for (const JobWarning& w : s.warnings)
        out << "Warning: " << warning_text(w, Shell::CommandLine) << "\n";
    out << "Samples: " << s.samples_read << " read, " << s.samples_kept << " kept, "
        << s.dropped_samples.size() << " dropped (more than " << p.missing.max_missing_samples
        << " of their calls missing)\n";
    list(out, "dropped", s.dropped_samples);
    out << "Characters: " << s.characters_in_file << " in the file, " << s.characters_used
        << " used; left out: " << s.left_out_missing.size() << " with more than "
        << p.missing.max_missing_per_character << " of their calls missing, "
        << s.left_out_states.size() << " with more than two states, " << s.left_out_invariant
        << " that do not vary\n";
    list(out, "left out for missing calls", s.left_out_missing);
    list(out, "left out for more than two states", s.left_out_states);
    out << "Missing calls filled: " << s.filled_calls << " (" << s.patterns
        << " distinct call patterns among the kept samples)\n";
    out << "Network (epsilon " << p.epsilon << "): " << s.haplotypes << " haplotypes, " << s.medians
        << " median vectors, " << s.links << " links, length " << s.length
        << " mutations (weighted " << s.weighted_length << ")\n";
    out << "Recurrent characters (on more than one link): " << s.recurrent.size() << "\n";
    list_recurrent(out, s);
    if (!p.groups_path.empty())
        out << "Samples without a group: " << s.ungrouped_samples << "\n";
    if (!p.picture_options.haplogroups_file.empty())
        out << "Samples without a haplogroup call: " << s.uncalled_samples << "\n";
    out << step_times_text(s.seconds) << "\n";
    if (p.picture) {
        const draw::PictureSummary& d = s.picture;
        out << "Picture: ";
        if (d.colour_heading.empty())
            out << "circles without groups";
        else
            out << d.colour_heading << " " << d.groups << " in the legend, " << d.ungrouped_men
                << " men without one, " << d.unknown_samples
                << " listed samples not in the network";
        if (!p.picture_options.run_log_file.empty())
            out << "; " << d.labelled_links << " links named by ISOGG haplogroup";
        out << "\n";
    }
    return out.str();
}

}  // namespace

std::vector<std::string> build_network_summary_lines(const BuildNetworkParams& params,
                                                     const BuildNetworkSummary& summary) {
    std::vector<std::string> lines;
    std::istringstream in(counts_text(params, summary));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string build_network_summary_text(const BuildNetworkParams& p, const BuildNetworkSummary& s) {
    std::ostringstream out;
    out << counts_text(p, s);
    out << "Written:\n";
    for (const std::string& f : s.files_written)
        out << "  " << f << "\n";
    return out.str();
}

}  // namespace brenn::mjn
