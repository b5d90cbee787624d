#include "formats/fdi_file.h"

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

}  // namespace brenn
