#pragma once

// Rows of two-bit codes, one row per SNP and four samples to a byte (low bits first), as a
// .bed file and the VCF's scratch copy store them, read by blocks of consecutive samples. A
// block is turned on reading so that the bytes of all rows at one position follow each other:
// the four samples of a byte then have their codes at every SNP in one run of bytes, which
// unpack_codes spreads into one code per byte at vector speed.

#include <cstddef>
#include <cstdint>

#include "common/shared_blocks.h"

namespace brenn {

// Where the rows are: `rows` rows of `row_bytes` bytes each, back to back from byte `first_row`
// of the file.
struct CodeRows {
    int fd = -1;
    unsigned long long first_row = 0;
    std::size_t row_bytes = 0;
    std::size_t rows = 0;
};

// Reads bytes [first_byte, first_byte + bytes) of every row into `to`, turned: byte j of row k
// is to[j * rows + k]. False when the file cannot be read.
bool read_code_columns(const CodeRows& rows, std::size_t first_byte, std::size_t bytes,
                       BlockBuffer& to);

// The same for the `count` samples from sample `first` (a multiple of four): the bytes that
// hold their codes in every row.
inline bool read_code_samples(const CodeRows& rows, std::size_t first, std::size_t count,
                              BlockBuffer& to) {
    return read_code_columns(rows, first / 4, (count + 3) / 4, to);
}

// The codes of the four samples that share the byte column `column` (one byte per row), as four
// arrays of one code per row back to back from `to`.
void unpack_codes(const unsigned char* column, std::size_t rows, std::uint8_t* to);

}  // namespace brenn
