#include "plink/snp_filters.h"

#include "passes/snp_table.h"

namespace brenn {

namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

bool rate_exceeds(std::uint64_t count, std::size_t total, double threshold) {
    return static_cast<double>(count) / static_cast<double>(total) > threshold;
}

}  // namespace

std::vector<std::uint8_t> classify_snps(const GenotypeTally& tally,
                                        const SnpFilterThresholds& limits) {
    const std::size_t males = tally.male_count();
    const std::size_t females = tally.female_count();
    std::vector<std::uint8_t> classes(tally.snp_count(), 0);
    for (std::size_t k = 0; k < classes.size(); ++k) {
        const SnpTally t = tally.snp(k);
        std::uint8_t c = 0;
        if (females > 0 && t.called_females > 0 &&
            rate_exceeds(t.called_females, females, limits.call_rate_in_females))
            c |= kFemaleDetected;
        if (males > 0 && t.missing_males > 0 &&
            rate_exceeds(t.missing_males, males, limits.missing_rate_in_males))
            c |= kHighMissing;
        if (t.heterozygous_males > 0)
            c |= kHeterozygous;
        if (t.multi_allelic)
            c |= kMultiAllelic;
        if (c == 0)
            c = !t.second_allele.empty() ? kHaplotype : kInvariant;
        classes[k] = c;
    }
    return classes;
}

bool is_y_chromosome(std::string_view code) {
    return equal_ignoring_case(code, "y") || code == "24" || equal_ignoring_case(code, "chry");
}

void leave_out_other_chromosomes(const std::vector<std::string>& chromosomes,
                                 std::vector<std::uint8_t>& classes) {
    for (std::size_t k = 0; k < classes.size() && k < chromosomes.size(); ++k)
        if (!is_y_chromosome(chromosomes[k]))
            classes[k] = kLeftOut;
}

}  // namespace brenn
