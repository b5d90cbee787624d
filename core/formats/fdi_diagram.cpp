#include "formats/fdi_diagram.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "common/fields.h"
#include "common/line_chunks.h"
#include "common/text_file.h"

namespace brenn {

namespace {

// The piece after the first piece equal to `key`; none when the key is absent.
std::optional<std::string_view> value_of(const std::vector<std::string_view>& pieces,
                                         std::string_view key) {
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k)
        if (pieces[k] == key)
            return pieces[k + 1];
    return std::nullopt;
}

template <typename Number>
bool read_number(std::string_view text, Number& value) {
    text = trim_blanks(text);
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && p == end;
}

JobStatus read_taxon(const std::vector<std::string_view>& pieces, const std::string& file,
                     std::size_t line, FdiTaxon& taxon) {
    taxon.line = line;
    taxon.name = std::string(trim_blanks(pieces.size() > 1 ? pieces[1] : std::string_view()));
    if (taxon.name.empty())
        return JobStatus::malformed(file, "a TAXON_NAME line without a name", line);
    for (const char* key : {"TAXON_FREQUENCY", "TAXON_X", "TAXON_Y"}) {
        const auto value = value_of(pieces, key);
        bool ok = false;
        if (value && std::string_view(key) == "TAXON_FREQUENCY")
            ok = read_number(*value, taxon.frequency);
        else if (value && std::string_view(key) == "TAXON_X")
            ok = read_number(*value, taxon.x);
        else if (value)
            ok = read_number(*value, taxon.y);
        if (!ok)
            return JobStatus::malformed(file, "taxon '" + taxon.name + "' has no number for " + key,
                                        line);
    }
    for (std::size_t n = 1;; ++n) {
        const auto colour = value_of(pieces, "TAXON_COLOR_PIE" + std::to_string(n));
        const auto frequency = value_of(pieces, "TAXON_PIE_FREQUENCY" + std::to_string(n));
        if (!colour || !frequency)
            break;
        FdiSlice slice;
        if (!read_number(*colour, slice.colour) || !read_number(*frequency, slice.frequency))
            return JobStatus::malformed(file,
                                        "taxon '" + taxon.name + "' has a pie slice " +
                                            std::to_string(n) + " without numbers",
                                        line);
        taxon.pie.push_back(slice);
    }
    return JobStatus::ok();
}

JobStatus read_link(const std::vector<std::string_view>& pieces, const std::string& file,
                    std::size_t line, const std::map<std::string, std::size_t>& index,
                    FdiLink& link) {
    const auto first = value_of(pieces, "LINK_TAXON1");
    const auto second = value_of(pieces, "LINK_TAXON2");
    std::size_t* ends[] = {&link.taxon1, &link.taxon2};
    const std::optional<std::string_view> names[] = {first, second};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string name(trim_blanks(names[k].value_or("")));
        const auto it = index.find(name);
        if (it == index.end())
            return JobStatus::malformed(
                file, "the link names taxon '" + name + "', which the file does not hold", line);
        *ends[k] = it->second;
    }
    for (std::size_t n = 1;; ++n) {
        const auto name = value_of(pieces, "MUTATION" + std::to_string(n) + "_NAME");
        if (!name)
            break;
        link.mutations.emplace_back(trim_blanks(*name));
    }
    link.mutation_count = link.mutations.size();
    if (const auto count = value_of(pieces, "NUMBER_OF_MUTATIONS");
        count && !read_number(*count, link.mutation_count))
        return JobStatus::malformed(file, "NUMBER_OF_MUTATIONS is not a whole number", line);
    return JobStatus::ok();
}

}  // namespace

std::string fdi_colour_hex(std::uint32_t colour) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return buffer;
}

JobStatus parse_fdi_diagram(std::string_view text, const std::string& file, FdiDiagram& diagram) {
    diagram = FdiDiagram{};
    ChunkLines lines(without_byte_order_mark(text));
    std::vector<std::string_view> pieces;
    std::map<std::string, std::size_t> index;
    std::string_view line;
    while (lines.next(line)) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const bool taxon = line.starts_with("TAXON_NAME;");
        const bool link = line.starts_with("LINK_TAXON1;");
        if (!taxon && !link)
            continue;
        split_char(line, ';', false, pieces);
        if (taxon) {
            FdiTaxon& t = diagram.taxa.emplace_back();
            if (JobStatus st = read_taxon(pieces, file, lines.line_number(), t); !st.succeeded())
                return st;
            if (!index.emplace(t.name, diagram.taxa.size() - 1).second)
                return JobStatus::malformed(file, "taxon '" + t.name + "' is listed twice",
                                            lines.line_number());
        } else {
            FdiLink& l = diagram.links.emplace_back();
            if (JobStatus st = read_link(pieces, file, lines.line_number(), index, l);
                !st.succeeded())
                return st;
        }
    }
    if (diagram.taxa.empty())
        return JobStatus::malformed(file, "the diagram file holds no TAXON_NAME line");
    return JobStatus::ok();
}

namespace {

// `line` with the value after the piece `key` replaced by `value`.
std::string with_value(std::string_view line, std::string_view key, long value) {
    const std::string needle = ";" + std::string(key) + ";";
    const std::size_t at = line.find(needle);
    if (at == std::string_view::npos)
        return std::string(line);
    const std::size_t from = at + needle.size();
    std::size_t to = line.find(';', from);
    if (to == std::string_view::npos)
        to = line.size();
    return std::string(line.substr(0, from)) + std::to_string(value) + std::string(line.substr(to));
}

}  // namespace

std::string fdi_with_places(std::string_view text, const std::vector<FdiPlace>& places) {
    std::string out;
    out.reserve(text.size() + 16 * places.size());
    std::size_t taxon = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, end - start);
        start = end;
        if (line.starts_with("TAXON_NAME;") && taxon < places.size()) {
            const FdiPlace& p = places[taxon++];
            out += with_value(with_value(line, "TAXON_X", p.x), "TAXON_Y", p.y);
        } else {
            out += line;
        }
    }
    return out;
}

JobStatus read_fdi_diagram(const std::string& path, FdiDiagram& diagram) {
    std::string text;
    JobStatus status = read_text_file(path, text,
                                      {.cannot_open = "the FDI file cannot be opened",
                                       .cannot_read = "the FDI file cannot be read"});
    if (!status.succeeded())
        return status;
    return parse_fdi_diagram(text, path, diagram);
}

}  // namespace brenn
