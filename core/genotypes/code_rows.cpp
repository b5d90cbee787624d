#include "genotypes/code_rows.h"

#include <algorithm>
#include <vector>

#include "common/read_fully.h"

namespace brenn {

bool read_code_columns(const CodeRows& rows, std::size_t first_byte, std::size_t bytes,
                       BlockBuffer& to) {
    const std::size_t n_rows = rows.rows;
    if (!to.resize(bytes * n_rows))
        return false;
    // A read costs far more than the bytes it copies: consecutive rows are read in one go, the
    // parts between their shares included, as long as that reads at most a few times the bytes
    // needed; the blocks of a very wide file are read a row at a time.
    constexpr std::size_t kSpanBytes = std::size_t{1} << 18;
    constexpr std::size_t kMostWaste = 8;
    std::size_t rows_at_once = 1;
    if (rows.row_bytes <= kMostWaste * bytes)
        rows_at_once =
            std::max<std::size_t>(kSpanBytes / std::max<std::size_t>(rows.row_bytes, 1), 1);
    std::vector<unsigned char> span;
    for (std::size_t k0 = 0; k0 < n_rows; k0 += rows_at_once) {
        const std::size_t n = std::min(rows_at_once, n_rows - k0);
        const std::size_t span_bytes = (n - 1) * rows.row_bytes + bytes;
        span.resize(span_bytes);
        const unsigned long long at =
            rows.first_row + static_cast<unsigned long long>(k0) * rows.row_bytes + first_byte;
        if (!read_fully(rows.fd, at, span.data(), span_bytes))
            return false;
        for (std::size_t j = 0; j < bytes; ++j) {
            unsigned char* column = to.data() + j * n_rows + k0;
            const unsigned char* from = span.data() + j;
            for (std::size_t r = 0; r < n; ++r)
                column[r] = from[r * rows.row_bytes];
        }
    }
    return true;
}

void unpack_codes(const unsigned char* column, std::size_t rows, std::uint8_t* to) {
    std::uint8_t* to0 = to;
    std::uint8_t* to1 = to + rows;
    std::uint8_t* to2 = to + 2 * rows;
    std::uint8_t* to3 = to + 3 * rows;
    for (std::size_t k = 0; k < rows; ++k) {
        const unsigned byte = column[k];
        to0[k] = static_cast<std::uint8_t>(byte & 3u);
        to1[k] = static_cast<std::uint8_t>((byte >> 2) & 3u);
        to2[k] = static_cast<std::uint8_t>((byte >> 4) & 3u);
        to3[k] = static_cast<std::uint8_t>(byte >> 6);
    }
}

}  // namespace brenn
