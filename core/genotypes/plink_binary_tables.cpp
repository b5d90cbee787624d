#include "genotypes/plink_binary_tables.h"

#include <algorithm>
#include <utility>

#include "common/field_cursor.h"
#include "common/line_chunks.h"
#include "common/line_reader.h"
#include "common/rdf_names.h"
#include "common/text_file.h"

namespace brenn {

namespace {

constexpr std::size_t kTableFields = 6;

// Calls `take` with the first six fields and the number of every non-blank line; a line with
// fewer fields stops the reading with a status naming `path`, the line and what its six fields
// are, and so does a line whose fields `take` refuses (it returns why).
template <class Take>
JobStatus read_six_field_lines(std::string_view text, const std::string& path, const char* kind,
                               const char* field_names, Take take) {
    ChunkLines lines(without_byte_order_mark(text));
    std::string_view line;
    while (lines.next(line)) {
        if (is_blank(line))
            continue;
        FieldCursor cursor(line);
        std::string_view fields[kTableFields];
        std::size_t n = 0;
        while (n < kTableFields && cursor.next(fields[n]))
            ++n;
        if (n < kTableFields)
            return JobStatus::malformed(path,
                                        std::string("this ") + kind + " line has " +
                                            std::to_string(n) + (n == 1 ? " field" : " fields") +
                                            "; it needs 6 (" + field_names + ")",
                                        lines.line_number());
        if (std::string fault = take(fields, lines.line_number()); !fault.empty())
            return JobStatus::malformed(path, fault, lines.line_number());
    }
    return JobStatus::ok();
}

// A .bim position as PLINK reads it: decimal digits, with an optional sign (a negative
// position marks a SNP PLINK leaves out; it stays text here as every position does).
bool is_whole_number(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

template <class Text>
JobStatus read_table_file(const std::string& path, const char* kind, Text& text) {
    const std::string cannot_open = std::string("cannot open the ") + kind + " file";
    const std::string cannot_read = std::string("reading the ") + kind + " file failed";
    return read_text_file(path, text, {.cannot_open = cannot_open, .cannot_read = cannot_read});
}

}  // namespace

FamSamples::Span FamSamples::span_of(std::string_view field) const {
    return {static_cast<std::size_t>(field.data() - text_.data()), field.size()};
}

JobStatus read_fam_samples(LargeText text, const std::string& path, FamSamples& samples) {
    samples = {};
    samples.text_ = std::move(text);
    const std::string_view all(samples.text_.data(), samples.text_.size());
    samples.entries_.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')) +
                             1);
    return read_six_field_lines(
        all, path, ".fam", "family, sample, father, mother, sex, phenotype",
        [&](const std::string_view* f, std::size_t line) {
            samples.entries_.push_back({samples.span_of(f[1]), samples.span_of(f[4]), line});
            return rdf_name_fault("sample ID", f[1]);
        });
}

JobStatus read_fam_text(std::string_view text, const std::string& path, FamSamples& samples) {
    return read_fam_samples(LargeText(text.begin(), text.end()), path, samples);
}

JobStatus read_bim_text(std::string_view text, const std::string& path, BimSnps& snps) {
    snps = {};
    return read_six_field_lines(
        text, path, ".bim", "chromosome, name, distance, position, allele 1, allele 2",
        [&](const std::string_view* f, std::size_t) {
            if (std::string fault = rdf_name_fault("SNP name", f[1]); !fault.empty())
                return fault;
            if (!is_whole_number(f[3]))
                return "the position '" + std::string(f[3]) + "' is not a whole number";
            snps.snps.names.emplace_back(f[1]);
            snps.snps.positions.emplace_back(f[3]);
            snps.snps.chromosomes.emplace_back(f[0]);
            snps.allele1.emplace_back(f[4]);
            snps.allele2.emplace_back(f[5]);
            return std::string();
        });
}

JobStatus read_fam_file(const std::string& path, FamSamples& samples) {
    LargeText text;
    JobStatus st = read_table_file(path, ".fam", text);
    return st.succeeded() ? read_fam_samples(std::move(text), path, samples) : st;
}

JobStatus read_bim_file(const std::string& path, BimSnps& snps) {
    std::string text;
    JobStatus st = read_table_file(path, ".bim", text);
    return st.succeeded() ? read_bim_text(text, path, snps) : st;
}

}  // namespace brenn
