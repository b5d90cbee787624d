#pragma once

// What the two-bit codes of rows of calls stand for, and the samples of a turned block handed
// to the passes with it. A .bed row and a narrow row of the VCF source's scratch copy use the
// same four codes, each a pair of the row's two alleles (the .bed's allele 1 and 2, the VCF's
// REF and ALT): 0 the first allele twice, 1 missing, 2 the first then the second, 3 the second
// twice, the text `plink --recode` writes. The four texts of every row (" A A", " 0 0", " A G",
// " G G") are made once, end to end in one string; a sample is then handed over as its codes
// with a table of the pair each code stands for (CodedPairs) when every allele is one
// character, and otherwise as its pairs' text, copied from the four texts of each row: writing
// and rereading text would cost more than everything else the passes do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "genotypes/code_rows.h"
#include "genotypes/genotype_source.h"

namespace brenn {

// The alleles of the two halves of code c: 1 the row's first allele, 2 its second, 0 none.
constexpr std::uint8_t kCodeFirstAllele[4] = {1, 0, 1, 2};
constexpr std::uint8_t kCodeSecondAllele[4] = {1, 0, 2, 2};

class CodeTexts {
  public:
    // Adds a row whose alleles are `first` and `second` ("0" where there is none).
    void add_row(std::string_view first, std::string_view second);
    // Once every row is added: the coded pairs, when every allele is one character.
    void finish();

    std::size_t rows() const { return (at_.size() - 1) / 4; }
    std::string_view text(std::size_t row, unsigned code) const {
        const std::size_t begin = at_[4 * row + code];
        return {text_.data() + begin, at_[4 * row + code + 1] - begin};
    }
    // The longest text one sample's pairs can have.
    std::size_t longest() const { return longest_; }
    // What the codes stand for when every allele is one character, else null.
    const CodedPairs* coded() const { return one_character_ ? &coded_ : nullptr; }

    // Writes the text of `codes` (one per row) from `to` on; returns where it ends.
    char* write(const std::uint8_t* codes, char* to) const;

  private:
    std::string text_;
    std::vector<std::size_t> at_{0};  // row r's code c is [at_[4r + c], at_[4r + c + 1])
    std::size_t longest_ = 0;
    bool one_character_ = true;
    CodedPairs coded_;
};

// Hands the `count` samples of a chunk to `visit` in order, from `columns`, the chunk's share
// of a turned block of `texts.rows()` rows (see read_code_columns): as their codes when `coded`
// is not null, else as their pairs' text. `lead(j)` is the record of the chunk's sample j with
// its ID and sex.
template <typename Lead>
ChunkRead visit_code_columns(const unsigned char* columns, std::size_t count,
                             const CodeTexts& texts, const CodedPairs* coded,
                             SourceScratch& scratch, const Lead& lead, const SampleVisitor& visit) {
    ChunkRead read;
    const std::size_t rows = texts.rows();
    scratch.codes.resize(4 * rows);
    std::string& pairs = scratch.pairs;
    if (coded == nullptr && pairs.size() < texts.longest())
        pairs.resize(texts.longest());
    for (std::size_t j = 0; j < count; ++j) {
        // The four samples of a byte have their codes at every row in one run.
        if (j % 4 == 0)
            unpack_codes(columns + (j / 4) * rows, rows, scratch.codes.data());
        const std::uint8_t* codes = scratch.codes.data() + (j % 4) * rows;
        SampleRecord record = lead(j);
        if (coded != nullptr) {
            record.codes = codes;
            record.coded = coded;
        } else {
            const char* end = texts.write(codes, pairs.data());
            record.pairs =
                std::string_view(pairs.data(), static_cast<std::size_t>(end - pairs.data()));
        }
        read.fault = visit(record);
        if (!read.fault.empty())
            break;
    }
    return read;
}

}  // namespace brenn
