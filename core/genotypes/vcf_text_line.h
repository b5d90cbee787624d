#pragma once

// A fast reader of one data line of a VCF text file, for the lines of the usual shape.
//
// htslib's parser builds a whole binary record of every line (every INFO value, every FORMAT
// field of every sample) and is most of the time a large VCF takes to read. The PLINK job needs
// only CHROM, POS, ID, REF, ALT and the GT of each sample, so this reader takes those straight
// from the text, in one pass over the line, without copying. It takes a line only when it is
// sure of reading it as htslib would: nine fixed columns without space or control characters,
// POS plain digits (at most nine, no leading zero), FORMAT exactly "GT", and exactly `samples`
// calls, each "a", "a/b" or "a|b" with a and b a single digit or ".". For any other line it
// says "not mine", and the caller hands the line to htslib, so that every unusual line, every
// fault and every message stays htslib's. What only the header can tell (whether CHROM is a
// declared contig, the FILTER and INFO keys declared, GT a String) is left to the caller.
//
// Cost: one look at each byte of the line and one write of two codes and a kind per sample; no
// allocation.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace brenn {

// Allele code of one half of a call: 0 missing, i + 1 for allele i (REF is 1).
using AlleleCode = std::uint8_t;

// What a sample's call is, for its sex when no sex file names it: 0 when it calls no allele.
constexpr std::uint8_t kHaploidCall = 1;
constexpr std::uint8_t kDiploidCall = 2;

// The fixed columns of a line, as views into it.
struct VcfTextLine {
    std::string_view chrom, pos, id, ref, alt, qual, filter, info;
    // The highest allele code any call holds (0 when every call is missing).
    AlleleCode highest_code = 0;
};

// Reads `line` (without its newline) when it has the usual shape: fills `fields`, the two
// allele codes of each sample into `codes` (a haploid call's allele in both halves) and each
// sample's kind of call into `kinds`; `codes` holds 2 x samples, `kinds` samples entries.
// Returns false, with the outputs in any state, for any other line.
bool read_vcf_text_line(std::string_view line, std::size_t samples, VcfTextLine& fields,
                        std::span<AlleleCode> codes, std::span<std::uint8_t> kinds);

// The record's alleles as htslib counts them: REF, then the ALT column cut at every comma,
// unless it is "." (no ALT).
void vcf_alleles(const VcfTextLine& fields, std::vector<std::string_view>& alleles);

}  // namespace brenn
