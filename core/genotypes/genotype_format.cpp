#include "genotypes/genotype_format.h"

#include <algorithm>
#include <cctype>

namespace brenn {

namespace {

bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

GenotypeFormat genotype_format_of(std::string_view path) {
    for (std::string_view ending : {".vcf", ".vcf.gz", ".bcf"})
        if (ends_with_ignoring_case(path, ending))
            return GenotypeFormat::Vcf;
    if (path.size() > 4 && path.substr(path.size() - 4) == ".bed")
        return GenotypeFormat::PlinkBinary;
    return GenotypeFormat::Ped;
}

}  // namespace brenn
