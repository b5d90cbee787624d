#include "formats/rdf_reader.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "common/fields.h"
#include "common/line_reader.h"
#include "common/text_file.h"

namespace brenn::mjn {

namespace {

// Splits text into lines as every reader of the program does: LF ends a line, a CR before it
// is dropped, a byte-order mark at the start is skipped, and a final LF adds no empty line.
std::vector<std::string_view> split_lines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A whole number from 1 up, with nothing around it.
bool parse_positive(std::string_view text, std::size_t& value) {
    if (text.empty())
        return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && value > 0;
}

// Line 2 and 3 end every entry with ";"; the piece after the last ";" must be empty.
JobStatus split_header(std::string_view line, const std::string& file, std::size_t number,
                       const char* what, std::vector<std::string_view>& pieces) {
    split_char(line, ';', false, pieces);
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    for (std::string_view p : pieces) {
        if (p.empty())
            return JobStatus::malformed(file, std::string("empty ") + what, number);
        for (char c : p)
            if (is_space(c))
                return JobStatus::malformed(
                    file, std::string(what) + " '" + std::string(p) + "' holds white space",
                    number);
    }
    return JobStatus::ok();
}

// The symbols a sequence may hold: the bases and the program's recodings (B, -, N, 0, 1)
// are letters, digits and "-"; "?", "*" and "." are the network program's missing and gap
// marks. Anything else (punctuation such as "@", control bytes, bytes of UTF-8 text) is no
// character state: a file holding one was not written for a network.
bool is_rdf_symbol(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
           c == '?' || c == '*' || c == '.';
}

constexpr const char* kRdfAlphabet =
    ": a sequence holds letters, digits, '-', '?', '*' and '.' only";

std::size_t first_foreign_symbol(std::string_view seq) {
    for (std::size_t k = 0; k < seq.size(); ++k)
        if (!is_rdf_symbol(seq[k]))
            return k;
    return seq.size();
}

// A symbol for a message: printable ones as they are, others as their byte value.
std::string symbol_text(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u > 0x20 && u < 0x7f)
        return std::string("the symbol '") + c + "'";
    if (c == ' ')
        return "the symbol ' '";
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("the byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

JobStatus parse_sample_line(std::string_view line, const std::string& file, std::size_t number,
                            RdfRecord& record) {
    std::vector<std::string_view> fields;
    split_char(line.substr(1), ';', false, fields);
    if (fields.size() < 2 || fields[0].empty())
        return JobStatus::malformed(file, "sample line is not '>ID;FREQUENCY;...'", number);
    if (!parse_positive(fields[1], record.frequency))
        return JobStatus::malformed(
            file, "frequency '" + std::string(fields[1]) + "' is not a whole number from 1 up",
            number);
    record.id = std::string(fields[0]);
    record.line = number;
    return JobStatus::ok();
}

// The checks of one file, fed a line at a time: the header's three lines, then sample line and
// sequence line in turn. parse_rdf feeds it the lines of a text, read_rdf_records those of a
// stream, so both say the same about the same file.
class RdfParser {
  public:
    RdfParser(const std::string& file, RdfData& out, const RdfSequenceSink* take)
        : file_(file), out_(out), take_(take) {
        out_ = RdfData{};
    }

    JobStatus line(std::string_view text, std::size_t number) {
        if (number <= 3)
            return header_line(text, number);
        if (awaiting_sequence_)
            return sequence_line(text, number);
        if (is_blank(text))
            return JobStatus::ok();
        if (text.front() != '>')
            return JobStatus::malformed(file_, "expected a sample line starting with '>'", number);
        record_ = RdfRecord{};
        if (JobStatus s = parse_sample_line(text, file_, number, record_); !s.succeeded())
            return s;
        awaiting_sequence_ = true;
        return JobStatus::ok();
    }

    // After the last of `lines` lines.
    JobStatus finish(std::size_t lines) {
        if (lines < 3 || !first_line_has_separator_)
            return JobStatus::malformed(file_,
                                        lines == 0 ? "empty file, not an RDF file"
                                                   : "not an RDF file: the header needs a first "
                                                     "line with ';', the names and the weights",
                                        lines == 0 ? 0 : 1);
        if (awaiting_sequence_)
            return JobStatus::malformed(file_, "sample '" + record_.id + "' has no sequence line",
                                        record_.line);
        if (out_.records.empty())
            return JobStatus::malformed(file_, "holds no sample", lines);
        return JobStatus::ok();
    }

  private:
    // Line 2 waits for line 3: a file of fewer than three lines is no RDF file, whatever its
    // second line holds.
    JobStatus header_line(std::string_view text, std::size_t number) {
        if (number == 1) {
            first_line_has_separator_ = text.find(';') != std::string_view::npos;
            return JobStatus::ok();
        }
        if (number == 2) {
            names_line_ = std::string(text);
            return JobStatus::ok();
        }
        if (!first_line_has_separator_)
            return finish(number);
        if (JobStatus s = split_header(names_line_, file_, 2, "column name", pieces_);
            !s.succeeded())
            return s;
        for (std::string_view p : pieces_)
            out_.names.emplace_back(p);
        if (JobStatus s = split_header(text, file_, 3, "weight", pieces_); !s.succeeded())
            return s;
        if (pieces_.size() != out_.names.size())
            return JobStatus::malformed(file_,
                                        std::to_string(pieces_.size()) + " weights for " +
                                            std::to_string(out_.names.size()) + " columns",
                                        3);
        for (std::string_view p : pieces_) {
            std::size_t w = 0;
            if (!parse_positive(p, w) || w > 1000000)
                return JobStatus::malformed(
                    file_,
                    "weight '" + std::string(p) + "' is not a whole number from 1 to 1000000", 3);
            out_.weights.push_back(static_cast<int>(w));
        }
        return JobStatus::ok();
    }

    JobStatus sequence_line(std::string_view seq, std::size_t number) {
        awaiting_sequence_ = false;
        if (seq.size() != out_.names.size())
            return JobStatus::malformed(file_,
                                        "sequence of '" + record_.id + "' has " +
                                            std::to_string(seq.size()) + " symbols for " +
                                            std::to_string(out_.names.size()) + " columns",
                                        number);
        if (const std::size_t at = first_foreign_symbol(seq); at < seq.size())
            return JobStatus::malformed(file_,
                                        "sequence of '" + record_.id + "' holds " +
                                            symbol_text(seq[at]) + " at column " +
                                            std::to_string(at + 1) + kRdfAlphabet,
                                        number);
        if (take_ == nullptr)
            record_.sequence = std::string(seq);
        out_.records.push_back(std::move(record_));
        if (take_ != nullptr)
            (*take_)(out_.records.size() - 1, seq);
        return JobStatus::ok();
    }

    const std::string& file_;
    RdfData& out_;
    const RdfSequenceSink* take_;
    bool first_line_has_separator_ = false;
    bool awaiting_sequence_ = false;
    std::string names_line_;
    RdfRecord record_;
    std::vector<std::string_view> pieces_;
};

}  // namespace

JobStatus parse_rdf(std::string_view text, const std::string& file, RdfData& out) {
    const std::vector<std::string_view> lines = split_lines(text);
    RdfParser parser(file, out, nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (JobStatus s = parser.line(lines[i], i + 1); !s.succeeded())
            return s;
    return parser.finish(lines.size());
}

std::vector<std::string> read_rdf_column_names(const std::string& path) {
    LineReader in;
    std::vector<std::string> names;
    if (!in.open(path))
        return names;
    std::string_view line;
    std::vector<std::string_view> pieces;
    while (in.line_number() < 2 && in.next(line))
        if (in.line_number() == 2)
            split_char(line, ';', true, pieces);
    names.assign(pieces.begin(), pieces.end());
    return names;
}

JobStatus read_rdf(const std::string& path, RdfData& out) {
    std::string text;
    JobStatus status = read_text_file(path, text, {.is_folder = "is a folder, not an RDF file"});
    return status.succeeded() ? parse_rdf(text, path, out) : status;
}

JobStatus read_rdf_records(const std::string& path, RdfData& out, const RdfSequenceSink& take) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return JobStatus::cannot_open(path, "is a folder, not an RDF file");
    LineReader reader;
    if (!reader.open(path))
        return JobStatus::cannot_open(path, "cannot be opened for reading");
    RdfParser parser(path, out, &take);
    std::string_view line;
    while (reader.next(line))
        if (JobStatus s = parser.line(line, reader.line_number()); !s.succeeded())
            return s;
    if (reader.failed())
        return JobStatus::cannot_read(path, "cannot be read");
    return parser.finish(reader.line_number());
}

}  // namespace brenn::mjn
