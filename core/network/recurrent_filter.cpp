#include "network/recurrent_filter.h"

#include <string_view>
#include <vector>

#include "common/fields.h"
#include "common/line_reader.h"
#include "common/text_writer.h"

namespace brenn {

namespace {

constexpr std::string_view kSampleLineEnd = ";1;;;;;;;";

// Writes the three header lines for the kept columns and marks the dropped ones.
void write_filtered_header(std::string_view names_line, const RunLog& log,
                           const std::unordered_set<std::string>& recurrent_short_names,
                           TextWriter& out, std::vector<char>& dropped) {
    std::vector<std::string_view> pieces;
    split_char(names_line, ';', true, pieces);
    dropped.assign(pieces.size(), 0);
    std::size_t kept = 0;
    std::string line;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const std::string key(pieces[k]);
        if (recurrent_short_names.count(key) != 0) {
            dropped[k] = 1;
            continue;
        }
        const auto it = log.short_name_index.find(key);
        line += it == log.short_name_index.end() ? pieces[k] : log.short_names[it->second];
        line += ';';
        ++kept;
    }
    out.write_line("  ;1.0");
    out.write_line(line);
    for (std::size_t k = 0; k < kept; ++k)
        out.write("10;");
    out.end_line();
}

// Drops the characters of the dropped columns, then every blank.
void filter_haplotype(std::string_view line, const std::vector<char>& dropped, std::string& out) {
    out.clear();
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (k < dropped.size() && dropped[k] != 0)
            continue;
        if (line[k] != ' ')
            out += line[k];
    }
}

}  // namespace

JobStatus write_filtered_rdf(const std::string& rdf_path, const std::string& new_rdf_path,
                             const RunLog& log,
                             const std::unordered_set<std::string>& recurrent_short_names) {
    LineReader in;
    if (!in.open(rdf_path))
        return JobStatus::cannot_open(rdf_path, "the RDF file cannot be opened");
    TextWriter out;
    if (!out.open(new_rdf_path))
        return JobStatus::cannot_open(new_rdf_path,
                                      "the new RDF file cannot be opened for writing");

    std::vector<char> dropped;
    std::string filtered;
    std::string_view line;
    while (in.next(line)) {
        const std::size_t number = in.line_number();
        if (number == 2) {
            write_filtered_header(line, log, recurrent_short_names, out, dropped);
        } else if (number >= 4) {
            if (!line.empty() && line.front() == '>') {
                out.write_line(line);
            } else {
                filter_haplotype(line, dropped, filtered);
                out.write_line(filtered);
            }
        }
    }
    if (in.failed())
        return JobStatus::cannot_read(rdf_path, "the RDF file cannot be read");
    if (!out.close())
        return JobStatus::cannot_write(new_rdf_path, "the new RDF file cannot be written");
    return JobStatus::ok();
}

JobStatus write_fasta_from_rdf(const std::string& new_rdf_path, const std::string& fasta_path) {
    LineReader in;
    if (!in.open(new_rdf_path))
        return JobStatus::cannot_open(new_rdf_path, "the new RDF file cannot be read back");
    TextWriter out;
    if (!out.open(fasta_path))
        return JobStatus::cannot_open(fasta_path,
                                      "the new FASTA file cannot be opened for writing");

    std::string_view line;
    while (in.next(line)) {
        if (in.line_number() <= 3)
            continue;
        if (!line.empty() && line.front() == '>' && line.size() >= kSampleLineEnd.size() &&
            line.substr(line.size() - kSampleLineEnd.size()) == kSampleLineEnd)
            line.remove_suffix(kSampleLineEnd.size());
        out.write_line(line);
    }
    if (in.failed())
        return JobStatus::cannot_read(new_rdf_path, "the new RDF file cannot be read back");
    if (!out.close())
        return JobStatus::cannot_write(fasta_path, "the new FASTA file cannot be written");
    return JobStatus::ok();
}

}  // namespace brenn
