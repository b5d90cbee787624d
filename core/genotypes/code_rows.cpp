#include "genotypes/code_rows.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/positioned_io.h"

namespace brenn {

namespace {

// Rows turned a tile at a time: a tile of 16 rows by 16 bytes is loaded as 16 vectors, turned
// in registers and stored as 16 vectors, where a byte at a time costs a load and a store per
// byte and, for rows far apart, a cache line per byte.
constexpr std::size_t kTile = 16;

// Turns `bytes` bytes of `n` rows, each `from_stride` bytes after the one before it: byte j of
// row r goes to to[j * to_stride + r].
void turn_bytes_one_by_one(const unsigned char* from, std::size_t from_stride, std::size_t n,
                           std::size_t bytes, unsigned char* to, std::size_t to_stride) {
    for (std::size_t j = 0; j < bytes; ++j) {
        unsigned char* column = to + j * to_stride;
        const unsigned char* byte = from + j;
        for (std::size_t r = 0; r < n; ++r)
            column[r] = byte[r * from_stride];
    }
}

#if defined(__SSE2__)
// One tile of 16 rows by 16 bytes, turned (see turn_bytes_one_by_one): four rounds of
// interleaving, each doubling the run of one column's bytes, from 1 to 16.
void turn_tile(const unsigned char* from, std::size_t from_stride, unsigned char* to,
               std::size_t to_stride) {
    __m128i a[kTile];
    __m128i b[kTile];
    for (std::size_t i = 0; i < kTile; ++i)
        a[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * from_stride));
    // b[2i], b[2i+1]: rows 2i and 2i+1 byte by byte, bytes 0-7 and 8-15.
    for (std::size_t i = 0; i < kTile / 2; ++i) {
        b[2 * i] = _mm_unpacklo_epi8(a[2 * i], a[2 * i + 1]);
        b[2 * i + 1] = _mm_unpackhi_epi8(a[2 * i], a[2 * i + 1]);
    }
    // a[4q + c]: rows 4q to 4q+3, bytes 4c to 4c+3.
    for (std::size_t q = 0; q < kTile / 4; ++q) {
        const __m128i* p = b + 4 * q;
        a[4 * q + 0] = _mm_unpacklo_epi16(p[0], p[2]);
        a[4 * q + 1] = _mm_unpackhi_epi16(p[0], p[2]);
        a[4 * q + 2] = _mm_unpacklo_epi16(p[1], p[3]);
        a[4 * q + 3] = _mm_unpackhi_epi16(p[1], p[3]);
    }
    // b[8h + k]: rows 8h to 8h+7, bytes 2k and 2k+1.
    for (std::size_t h = 0; h < 2; ++h) {
        const __m128i* p = a + 8 * h;
        for (std::size_t c = 0; c < 4; ++c) {
            b[8 * h + 2 * c] = _mm_unpacklo_epi32(p[c], p[4 + c]);
            b[8 * h + 2 * c + 1] = _mm_unpackhi_epi32(p[c], p[4 + c]);
        }
    }
    // Bytes 2k and 2k+1 of rows 0-7 and of rows 8-15 make up columns 2k and 2k+1.
    for (std::size_t k = 0; k < kTile / 2; ++k) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + (2 * k) * to_stride),
                         _mm_unpacklo_epi64(b[k], b[8 + k]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + (2 * k + 1) * to_stride),
                         _mm_unpackhi_epi64(b[k], b[8 + k]));
    }
}
#endif

// Turns rows as turn_bytes_one_by_one does, a tile at a time where the processor can.
void turn_bytes(const unsigned char* from, std::size_t from_stride, std::size_t n,
                std::size_t bytes, unsigned char* to, std::size_t to_stride) {
    std::size_t whole_rows = 0;
#if defined(__SSE2__)
    whole_rows = n / kTile * kTile;
    const std::size_t whole_bytes = bytes / kTile * kTile;
    for (std::size_t r = 0; r < whole_rows; r += kTile) {
        for (std::size_t j = 0; j < whole_bytes; j += kTile)
            turn_tile(from + r * from_stride + j, from_stride, to + j * to_stride + r, to_stride);
        turn_bytes_one_by_one(from + r * from_stride + whole_bytes, from_stride, kTile,
                              bytes - whole_bytes, to + whole_bytes * to_stride + r, to_stride);
    }
#endif
    turn_bytes_one_by_one(from + whole_rows * from_stride, from_stride, n - whole_rows, bytes,
                          to + whole_rows, to_stride);
}

}  // namespace

bool read_code_columns(const CodeRows& rows, std::size_t first_byte, std::size_t bytes,
                       BlockBuffer& to) {
    const std::size_t n_rows = rows.rows;
    if (!to.resize(bytes * n_rows))
        return false;
    // A read costs far more than the bytes it copies: consecutive rows are read in one go, the
    // parts between their shares included, as long as that reads at most a few times the bytes
    // needed; the shares of a very wide file's rows are read one by one, a tile's rows at a
    // time.
    constexpr std::size_t kSpanBytes = std::size_t{1} << 18;
    constexpr std::size_t kMostWaste = 8;
    const bool in_one_go = rows.row_bytes <= kMostWaste * bytes;
    std::size_t rows_at_once = kTile;
    if (in_one_go) {
        rows_at_once =
            std::max<std::size_t>(kSpanBytes / std::max<std::size_t>(rows.row_bytes, 1), 1);
        if (rows_at_once > kTile)
            rows_at_once = rows_at_once / kTile * kTile;
    }
    const std::size_t stride = in_one_go ? rows.row_bytes : bytes;
    std::vector<unsigned char> span((rows_at_once - 1) * stride + bytes);
    for (std::size_t k0 = 0; k0 < n_rows; k0 += rows_at_once) {
        const std::size_t n = std::min(rows_at_once, n_rows - k0);
        const unsigned long long at =
            rows.first_row + static_cast<unsigned long long>(k0) * rows.row_bytes + first_byte;
        if (in_one_go) {
            if (!read_fully(rows.fd, at, span.data(), (n - 1) * stride + bytes))
                return false;
        } else {
            for (std::size_t r = 0; r < n; ++r)
                if (!read_fully(rows.fd, at + r * rows.row_bytes, span.data() + r * stride, bytes))
                    return false;
        }
        turn_bytes(span.data(), stride, n, bytes, to.data() + k0, n_rows);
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
