// Every haplotype column holds one symbol per sample, whatever the lengths of its alleles.
#include <gtest/gtest.h>

#include "formats/haplotype_files.h"

namespace {

TEST(HaplotypeSymbol, OneSymbolPerColumn) {
    const struct {
        const char* first;
        const char* second;
        const char* allele;
        char symbol;
    } cases[] = {
        {"TTC", "ATA", "TTC", 'T'},  // equal lengths: where the two first differ
        {"TTC", "ATA", "ATA", 'A'}, {"GAT", "GAC", "GAC", 'C'},
        {"TA", "T", "TA", 'B'},  // longer: insertion, shorter: deletion
        {"TA", "T", "T", '-'},      {"A", "AGG", "AGG", 'B'},
        {"A", "AGG", "A", '-'},     {"TA", "T", "0", 'N'},  // missing
        {"TA", "T", "G", 'N'},                              // neither allele
        {"TTC", "ATA", "TTT", 'N'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(brenn::long_allele_column_symbol(c.first, c.second, c.allele), c.symbol)
            << c.first << "/" << c.second << " " << c.allele;

    // Columns of one-character alleles keep the recoding table; a longer first allele there
    // (a third allele seen only in a half-missing call) is unknown.
    const struct {
        const char* allele;
        char symbol;
    } short_cases[] = {{"I", 'B'}, {"D", '-'}, {"0", 'N'}, {"1", '0'},
                       {"2", '1'}, {"a", 'a'}, {"T", 'T'}, {"AT", 'N'}};
    for (const auto& c : short_cases)
        EXPECT_EQ(brenn::short_allele_column_symbol(c.allele), c.symbol) << c.allele;
}

}  // namespace
