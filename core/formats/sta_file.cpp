#include "formats/sta_file.h"

#include <cstring>

#include "common/fields.h"
#include "common/line_chunks.h"
#include "common/text_file.h"

namespace brenn {

void split_sta_data_line(std::string_view line, std::vector<std::string_view>& pieces) {
    pieces.clear();
    const std::size_t n = line.size();
    std::size_t piece_start = 0;
    std::size_t search = 0;  // no separator may begin before this
    std::size_t colon = search;
    while (colon < n) {
        const void* hit = std::memchr(line.data() + colon, ':', n - colon);
        if (hit == nullptr)
            break;
        colon = static_cast<std::size_t>(static_cast<const char*>(hit) - line.data());
        std::size_t before = colon;
        while (before > search && is_space(line[before - 1]))
            --before;
        const bool spaced = before < colon && colon + 1 < n && is_space(line[colon + 1]);
        if (!spaced) {
            ++colon;
            continue;
        }
        std::size_t after = colon + 1;
        while (after < n && is_space(line[after]))
            ++after;
        if (before > piece_start)
            pieces.push_back(line.substr(piece_start, before - piece_start));
        piece_start = search = colon = after;
    }
    if (n > piece_start)
        pieces.push_back(line.substr(piece_start));
}

std::vector<StaCharacter> parse_sta_text(std::string_view text) {
    std::vector<StaCharacter> characters;
    ChunkLines lines(without_byte_order_mark(text));
    bool in_counts = false;
    std::vector<std::string_view> pieces;
    std::string_view line;
    while (lines.next(line)) {
        if (!in_counts) {
            in_counts = line == kStaCountsHeader;
            continue;
        }
        split_sta_data_line(line, pieces);
        if (pieces.size() >= 2)
            characters.push_back(
                {std::string(pieces[0]), std::string(pieces[1]), lines.line_number()});
    }
    return characters;
}

JobStatus read_sta_file(const std::string& path, std::vector<StaCharacter>& characters) {
    characters.clear();
    std::string text;
    JobStatus status = read_text_file(path, text,
                                      {.cannot_open = "the STA file cannot be opened",
                                       .cannot_read = "the STA file cannot be read"});
    if (status.succeeded())
        characters = parse_sta_text(text);
    return status;
}

}  // namespace brenn
