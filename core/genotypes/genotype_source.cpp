#include "genotypes/genotype_source.h"

namespace brenn {

void CodedPairs::resize(std::size_t snps) {
    for (unsigned code = 0; code < 4; ++code) {
        first[code].assign(snps, '0');
        second[code].assign(snps, '0');
    }
}

std::string_view pair_text(const SampleRecord& record, std::string& buffer) {
    if (record.codes == nullptr)
        return record.pairs;
    const CodedPairs& coded = *record.coded;
    const std::size_t snps = coded.snp_count();
    buffer.resize(4 * snps);
    for (std::size_t k = 0; k < snps; ++k) {
        const unsigned code = record.codes[k];
        buffer[4 * k] = ' ';
        buffer[4 * k + 1] = static_cast<char>(coded.first[code][k]);
        buffer[4 * k + 2] = ' ';
        buffer[4 * k + 3] = static_cast<char>(coded.second[code][k]);
    }
    return buffer;
}

}  // namespace brenn
