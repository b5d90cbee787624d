#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/field_cursor.h"

namespace brenn {

// A PED line: family, sample, father, mother, sex, phenotype, then two alleles per SNP.
constexpr std::size_t kPedLeadingFields = 6;
constexpr std::size_t kPedSampleField = 1;  // 0-based
constexpr std::size_t kPedSexField = 4;

// Why a PED line, or the allele pairs a genotype source hands over for a sample, cannot be
// read.
struct PedLineFault {
    enum class Kind { None, TooFewFields, OddAlleleFields, PairCountDiffers };
    Kind kind = Kind::None;
    std::size_t fields = 0;          // fields the line has
    std::size_t expected_pairs = 0;  // allele pairs of the first line (PairCountDiffers)

    explicit operator bool() const { return kind != Kind::None; }
    // The message about the sample the fault is in, read from a file of kind `file_kind` (a
    // source's sample_file_kind): "this PED line has ...", "this VCF record has ...", and
    // for another kind "this record of the .bed file has ...".
    std::string describe_in(std::string_view file_kind) const;
};

// "1 allele pair", "7 allele pairs": counts in the messages about line shapes.
std::string allele_pairs(std::size_t n);

// The fault of a line with `fields` fields when every line must hold `expected_pairs` pairs.
PedLineFault ped_shape_fault(std::size_t fields, std::size_t expected_pairs);

// Reads the six leading fields; returns how many the line has (fewer than six: too short).
inline std::size_t read_leading_fields(FieldCursor& cursor,
                                       std::string_view (&lead)[kPedLeadingFields]) {
    std::size_t n = 0;
    while (n < kPedLeadingFields && cursor.next(lead[n]))
        ++n;
    return n;
}

// True when the four bytes at `q` are " a b": a blank or tab before each of two one-byte
// alleles. One test per pair, so the usual line costs one predictable branch per pair.
inline bool is_short_pair(const char* q) {
    const auto* u = reinterpret_cast<const unsigned char*>(q);
    return ((u[0] == ' ') | (u[0] == '\t')) & (u[1] > 0x20) & ((u[2] == ' ') | (u[2] == '\t')) &
           (u[3] > 0x20);
}

// True when the `pairs` groups of four bytes from `u` on are all " a b": a blank or tab
// before each of two one-byte alleles.
bool all_short_pairs(const unsigned char* u, std::size_t pairs);

// Where the pairs start when the rest of the line, trailing separators aside, is exactly as
// long as `pairs` pairs written the usual way (see fixed_stride_pairs); nullptr otherwise.
inline const unsigned char* pairs_of_fixed_length(const FieldCursor& cursor, std::size_t pairs) {
    if (cursor.trimmed_rest_size() != 4 * pairs)
        return nullptr;
    return reinterpret_cast<const unsigned char*>(cursor.position());
}

// The allele pairs of a line written the usual way: exactly `pairs` pairs of one-byte
// alleles, one blank or tab before each allele and nothing but separators after the last.
// Returns where the first pair starts (see fixed_pair), or nullptr for any other line, which
// walk_allele_pairs reads.
inline const unsigned char* fixed_stride_pairs(const FieldCursor& cursor, std::size_t pairs) {
    const unsigned char* u = pairs_of_fixed_length(cursor, pairs);
    return u != nullptr && all_short_pairs(u, pairs) ? u : nullptr;
}

// The two alleles of pair k of a line that fixed_stride_pairs accepted, as byte values. One
// four-byte load per pair lets loops over the pairs work on several pairs per instruction.
struct FixedPair {
    std::uint32_t a;
    std::uint32_t b;
};
inline FixedPair fixed_pair(const unsigned char* pairs, std::size_t k) {
    std::uint32_t w;
    std::memcpy(&w, pairs + 4 * k, 4);
    if constexpr (std::endian::native == std::endian::little)
        return {(w >> 8) & 0xff, w >> 24};
    else
        return {(w >> 16) & 0xff, w & 0xff};
}

// Visits the allele pairs after the leading fields, calling visit(k, a, b) for pair k, and
// reports a line that does not hold exactly `pairs` pairs. Pairs before the fault have been
// visited by then. A line written the usual way (one-byte alleles, one blank or tab before
// each) is read at a fixed stride; any other line, or the rest of it from the first pair
// that differs, field by field. The visitor sees the same views either way.
template <class Visit>
PedLineFault walk_allele_pairs(FieldCursor cursor, std::size_t pairs, Visit visit) {
    std::size_t k = 0;
    if (cursor.trimmed_rest_size() == 4 * pairs) {
        const char* q = cursor.position();
        for (; k < pairs && is_short_pair(q); ++k, q += 4)
            visit(k, std::string_view(q + 1, 1), std::string_view(q + 3, 1));
        if (k == pairs)
            return {};
        cursor.move_to(q);
    }
    std::string_view a;
    std::string_view b;
    for (;;) {
        char ca;
        char cb;
        if (k < pairs && cursor.next_short_pair(ca, cb)) {
            visit(k, std::string_view(&ca, 1), std::string_view(&cb, 1));
            ++k;
            continue;
        }
        if (!cursor.next(a))
            break;
        if (!cursor.next(b))
            return ped_shape_fault(kPedLeadingFields + 2 * k + 1, pairs);
        if (k == pairs)
            return ped_shape_fault(kPedLeadingFields + 2 * k + 2 + cursor.count_rest(), pairs);
        visit(k, a, b);
        ++k;
    }
    if (k != pairs)
        return ped_shape_fault(kPedLeadingFields + 2 * k, pairs);
    return {};
}

}  // namespace brenn
