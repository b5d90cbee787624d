#include "genotypes/code_texts.h"

#include <algorithm>
#include <cstring>

namespace brenn {

void CodeTexts::add_row(std::string_view first, std::string_view second) {
    const std::string_view allele[3] = {"0", first, second};
    std::size_t longest = 0;
    for (unsigned code = 0; code < 4; ++code) {
        const std::size_t begin = text_.size();
        text_ += ' ';
        text_ += allele[kCodeFirstAllele[code]];
        text_ += ' ';
        text_ += allele[kCodeSecondAllele[code]];
        at_.push_back(text_.size());
        longest = std::max(longest, text_.size() - begin);
    }
    longest_ += longest;
    one_character_ = one_character_ && first.size() == 1 && second.size() == 1;
}

void CodeTexts::finish() {
    coded_.resize(one_character_ ? rows() : 0);
    for (std::size_t r = 0; one_character_ && r < rows(); ++r)
        for (unsigned code = 0; code < 4; ++code) {
            const std::string_view pair = text(r, code);  // " a b"
            coded_.assign(r, code, static_cast<unsigned char>(pair[1]),
                          static_cast<unsigned char>(pair[3]));
        }
}

char* CodeTexts::write(const std::uint8_t* codes, char* to) const {
    const char* text = text_.data();
    const std::size_t* at = at_.data();
    const std::size_t n = rows();
    for (std::size_t r = 0; r < n; ++r, at += 4) {
        const std::size_t begin = at[codes[r]];
        const std::size_t size = at[codes[r] + 1] - begin;
        std::memcpy(to, text + begin, size);
        to += size;
    }
    return to;
}

}  // namespace brenn
