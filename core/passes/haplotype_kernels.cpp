/*
 * Makes one symbol byte per pair from a man's first alleles, read either from text or through the
 * tables of his four codes. Both loops cover every SNP, column or not, and leave it to
 * write_short_sequence to copy out the runs that belong to the sequence.
 */
#include "passes/haplotype_kernels.h"

#include "common/vector_clones.h"

namespace brenn {

BRENN_VECTOR_CLONES bool symbols_of_short_pairs(const unsigned char* u, std::size_t pairs,
                                                unsigned char* symbols) {
    unsigned char bad = 0;
    for (std::size_t k = 0; k < pairs; ++k) {
        const unsigned char s0 = u[4 * k];
        const unsigned char a = u[4 * k + 1];
        const unsigned char s1 = u[4 * k + 2];
        const unsigned char b = u[4 * k + 3];
        // Faults gather in `bad` rather than ending the loop, which keeps it free of branches.
        // With two blanks before the second allele, " A  G", b reads as a blank, 0x20, and the
        // line is refused.
        bad |=
            ((s0 != ' ') & (s0 != '\t')) | ((s1 != ' ') & (s1 != '\t')) | (a <= 0x20) | (b <= 0x20);
        symbols[k] = haplotype_symbol_byte(a);
    }
    return bad == 0;
}

// The symbols of the first alleles of a coded sample's pairs.
BRENN_VECTOR_CLONES void symbols_of_codes(const std::uint8_t* __restrict codes,
                                          const CodedPairs& coded, std::size_t pairs,
                                          unsigned char* __restrict symbols) {
    const unsigned char* f0 = coded.first[0].data();
    const unsigned char* f1 = coded.first[1].data();
    const unsigned char* f2 = coded.first[2].data();
    const unsigned char* f3 = coded.first[3].data();
    for (std::size_t k = 0; k < pairs; ++k) {
        const unsigned char a = pick_by_code(codes[k], f0[k], f1[k], f2[k], f3[k]);
        symbols[k] = haplotype_symbol_byte(a);
    }
}

}  // namespace brenn
