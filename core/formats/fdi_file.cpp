#include "formats/fdi_file.h"

#include <charconv>
#include <unordered_map>

#include "common/fields.h"
#include "common/line_chunks.h"
#include "common/text_file.h"

namespace brenn {

namespace {

// A LINK_TAXON piece, the first taxon, a piece not read, the second taxon.
constexpr std::size_t kLinkPieces = 4;
// A MUTATION piece and the short name.
constexpr std::size_t kMutationPieces = 2;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

FdiPiece read_piece(const std::vector<std::string_view>& pieces, std::size_t j) {
    FdiPiece piece;
    piece.after = j + 1;
    if (starts_with_link_taxon(pieces[j])) {
        piece.kind = FdiPiece::Kind::Link;
        piece.after = j + kLinkPieces;
        piece.has_second = j + 3 < pieces.size();
        if (j + 1 < pieces.size())
            piece.first = pieces[j + 1];
        if (piece.has_second)
            piece.second = pieces[j + 3];
    } else if (is_mutation_piece(pieces[j]) && j + 1 < pieces.size()) {
        piece.kind = FdiPiece::Kind::Mutation;
        piece.first = pieces[j + 1];
        piece.after = j + kMutationPieces;
    }
    return piece;
}

bool whole_number(std::string_view text, std::size_t& value) {
    text = trim_blanks(text);
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// The value after `key` among a line's pieces; empty when the key is absent.
std::string_view value_after(const std::vector<std::string_view>& pieces, std::string_view key) {
    for (std::size_t j = 0; j + 1 < pieces.size(); ++j)
        if (pieces[j] == key)
            return pieces[j + 1];
    return {};
}

}  // namespace

bool starts_with_link_taxon(std::string_view text) {
    constexpr std::string_view head = "LINK_TAXON";
    return text.size() > head.size() && text.substr(0, head.size()) == head &&
           is_digit(text[head.size()]);
}

bool is_mutation_piece(std::string_view piece) {
    constexpr std::string_view head = "MUTATION";
    constexpr std::string_view tail = "_NAME";
    if (piece.size() < head.size() + 1 + tail.size())
        return false;
    if (piece.substr(0, head.size()) != head)
        return false;
    if (piece.substr(piece.size() - tail.size()) != tail)
        return false;
    for (std::size_t k = head.size(); k < piece.size() - tail.size(); ++k)
        if (!is_digit(piece[k]))
            return false;
    return true;
}

std::vector<FdiLinkLine> parse_fdi_text(std::string_view text) {
    std::vector<FdiLinkLine> links;
    ChunkLines lines(without_byte_order_mark(text));
    std::vector<std::string_view> pieces;
    std::string_view line;
    while (lines.next(line)) {
        if (!starts_with_link_taxon(line))
            continue;
        split_char(line, ';', true, pieces);
        FdiLinkLine& link = links.emplace_back();
        link.line = lines.line_number();
        link.pieces.reserve(pieces.size());
        for (std::size_t j = 0; j < pieces.size(); ++j)
            link.pieces.push_back(read_piece(pieces, j));
    }
    return links;
}

JobStatus read_fdi_file(const std::string& path, std::vector<FdiLinkLine>& links) {
    links.clear();
    std::string text;
    JobStatus status = read_text_file(path, text,
                                      {.cannot_open = "the FDI file cannot be opened",
                                       .cannot_read = "the FDI file cannot be read"});
    if (status.succeeded())
        links = parse_fdi_text(text);
    return status;
}

JobStatus parse_fdi_diagram(std::string_view text, const std::string& file, FdiDiagram& out) {
    out = FdiDiagram{};
    std::unordered_map<std::string, std::size_t> index;
    ChunkLines lines(without_byte_order_mark(text));
    std::vector<std::string_view> pieces;
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t number = lines.line_number();
        const bool taxon = line.starts_with("TAXON_NAME;");
        if (!taxon && !starts_with_link_taxon(line))
            continue;
        split_char(line, ';', false, pieces);
        if (taxon) {
            FdiTaxon t{std::string(trim_blanks(pieces.size() > 1 ? pieces[1] : "")), 0};
            if (t.name.empty())
                return JobStatus::malformed(file, "a taxon line without a name", number);
            if (!whole_number(value_after(pieces, "TAXON_FREQUENCY"), t.frequency))
                return JobStatus::malformed(
                    file, "taxon " + t.name + ": TAXON_FREQUENCY is not a whole number", number);
            if (!index.emplace(t.name, out.taxa.size()).second)
                return JobStatus::malformed(file, "taxon " + t.name + " is named twice", number);
            out.taxa.push_back(std::move(t));
            continue;
        }
        FdiGraphLink link;
        const std::string ends[] = {std::string(trim_blanks(value_after(pieces, "LINK_TAXON1"))),
                                    std::string(trim_blanks(value_after(pieces, "LINK_TAXON2")))};
        std::size_t* slots[] = {&link.taxon1, &link.taxon2};
        for (int k = 0; k < 2; ++k) {
            auto it = index.find(ends[k]);
            if (it == index.end())
                return JobStatus::malformed(
                    file, "the link names taxon '" + ends[k] + "', which no taxon line names",
                    number);
            *slots[k] = it->second;
        }
        const std::string_view count = value_after(pieces, "NUMBER_OF_MUTATIONS");
        if (count.empty()) {
            for (std::string_view piece : pieces)
                link.mutations += is_mutation_piece(piece) ? 1 : 0;
        } else if (!whole_number(count, link.mutations)) {
            return JobStatus::malformed(file, "NUMBER_OF_MUTATIONS is not a whole number", number);
        }
        out.links.push_back(link);
    }
    return JobStatus::ok();
}

JobStatus read_fdi_diagram(const std::string& path, FdiDiagram& out) {
    out = FdiDiagram{};
    std::string text;
    JobStatus status = read_text_file(path, text,
                                      {.cannot_open = "the FDI file cannot be opened",
                                       .cannot_read = "the FDI file cannot be read"});
    return status.succeeded() ? parse_fdi_diagram(text, path, out) : status;
}

}  // namespace brenn
