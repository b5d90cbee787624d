#include "genotypes/vcf_text_line.h"

#include <algorithm>
#include <array>

namespace brenn {

namespace {

constexpr std::size_t kFixedColumns = 9;  // CHROM to FORMAT
constexpr std::size_t kLongestPosition = 9;

// The allele code of each byte that may stand for one half of a call; kNotACode for the rest.
constexpr AlleleCode kNotACode = 0xff;
constexpr std::array<AlleleCode, 256> make_code_table() {
    std::array<AlleleCode, 256> table{};
    table.fill(kNotACode);
    table['.'] = 0;
    for (int digit = 0; digit <= 9; ++digit)
        table['0' + digit] = static_cast<AlleleCode>(digit + 1);
    return table;
}
constexpr std::array<AlleleCode, 256> kCodeOf = make_code_table();

AlleleCode code_of(char c) {
    return kCodeOf[static_cast<unsigned char>(c)];
}

// A fixed column htslib takes as it stands: not empty, no space, no control character (a NUL
// would end htslib's copy of the field early).
bool is_column_text(std::string_view column) {
    return !column.empty() && std::all_of(column.begin(), column.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20;
    });
}

// Digits that the position's decimal text gives back unchanged and that fit any int.
bool is_plain_position(std::string_view pos) {
    return !pos.empty() && pos.size() <= kLongestPosition && pos.front() != '0' &&
           std::all_of(pos.begin(), pos.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The sample columns: exactly `samples` calls, one tab between two, nothing after the last.
bool read_calls(std::string_view text, std::size_t samples, AlleleCode* codes, std::uint8_t* kinds,
                AlleleCode& highest) {
    const char* p = text.data();
    const char* const end = p + text.size();
    AlleleCode top = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        if (p == end)
            return false;
        const AlleleCode a = code_of(*p++);
        if (a == kNotACode)
            return false;
        AlleleCode b = a;
        std::uint8_t kind = kHaploidCall;
        if (p != end && (*p == '/' || *p == '|')) {
            if (++p == end)
                return false;
            b = code_of(*p++);
            if (b == kNotACode)
                return false;
            kind = kDiploidCall;
        }
        codes[2 * i] = a;
        codes[2 * i + 1] = b;
        // Without a branch: missing and called alleles come in no order the CPU could guess.
        kinds[i] = static_cast<std::uint8_t>(kind * static_cast<unsigned>((a | b) != 0));
        top = std::max({top, a, b});
        if (p != end) {
            if (*p != '\t' || i + 1 == samples)
                return false;
            ++p;
        } else if (i + 1 != samples) {
            return false;
        }
    }
    highest = top;
    return true;
}

}  // namespace

bool read_vcf_text_line(std::string_view line, std::size_t samples, VcfTextLine& fields,
                        std::span<AlleleCode> codes, std::span<std::uint8_t> kinds) {
    if (samples == 0 || codes.size() < 2 * samples || kinds.size() < samples)
        return false;
    std::array<std::string_view, kFixedColumns> column;
    for (std::string_view& c : column) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return false;
        c = line.substr(0, tab);
        if (!is_column_text(c))
            return false;
        line.remove_prefix(tab + 1);
    }
    if (column[8] != "GT" || !is_plain_position(column[1]))
        return false;
    fields.chrom = column[0];
    fields.pos = column[1];
    fields.id = column[2];
    fields.ref = column[3];
    fields.alt = column[4];
    fields.qual = column[5];
    fields.filter = column[6];
    fields.info = column[7];
    return read_calls(line, samples, codes.data(), kinds.data(), fields.highest_code);
}

void vcf_alleles(const VcfTextLine& fields, std::vector<std::string_view>& alleles) {
    alleles.clear();
    alleles.push_back(fields.ref);
    if (fields.alt == ".")
        return;
    std::string_view alt = fields.alt;
    for (;;) {
        const std::size_t comma = alt.find(',');
        alleles.push_back(alt.substr(0, comma));
        if (comma == std::string_view::npos)
            return;
        alt.remove_prefix(comma + 1);
    }
}

}  // namespace brenn
