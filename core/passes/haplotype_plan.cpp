/*
 * Walks the SNP classes once, in SNP order, so the runs, the long columns and the report list all
 * come out ascending. The plan serves every man of the pass, while the code masks also depend on
 * one table of coded pairs and hold only for men who come with that table.
 */
#include "passes/haplotype_plan.h"

#include "passes/pair_rules.h"
#include "passes/snp_table.h"

namespace brenn {

MaleLinePlan plan_male_lines(const std::vector<std::uint8_t>& classes,
                             const std::vector<ColumnAlleles>& alleles) {
    MaleLinePlan plan;
    plan.actions.assign(classes.size(), 0);
    plan.long_column_of.assign(classes.size(), 0);
    std::uint32_t columns = 0;
    for (std::size_t k = 0; k < classes.size(); ++k) {
        const std::uint8_t c = classes[k];
        std::uint8_t& act = plan.actions[k];
        if (c & kHaplotype)
            act |= kWriteSymbol;
        const SnpReport report = report_of(c);
        if (report == SnpReport::Heterozygous)
            act |= kCollectHeterozygous;
        if (report == SnpReport::Missing)
            act |= kCollectMissing;
        if (act & kWriteSymbol) {
            const ColumnAlleles& pair = alleles[k];
            // An empty allele counts as long too. The column still joins a run below, and
            // write_short_sequence later overwrites its copied symbol at `columns`, which is why
            // the number is taken before it is raised.
            if (pair.first.size() != 1 || pair.second.size() != 1) {
                act |= kLongAlleleColumn;
                plan.long_column_of[k] = static_cast<std::uint32_t>(plan.long_columns.size());
                plan.long_columns.push_back({static_cast<std::uint32_t>(k), columns, pair});
            }
            ++columns;
            auto& runs = plan.column_runs;
            // Columns at SNPs 3, 4 and 7 give the runs {3, 2} and {7, 1}: 3 + 1 reaches 4, but 3 +
            // 2 falls short of 7.
            if (!runs.empty() && runs.back().first + runs.back().size == k)
                ++runs.back().size;
            else
                runs.push_back({static_cast<std::uint32_t>(k), 1});
        }
        if (act & (kCollectHeterozygous | kCollectMissing))
            plan.report_snps.push_back(static_cast<std::uint32_t>(k));
    }
    plan.columns = columns;
    return plan;
}

std::vector<std::uint8_t> code_report_masks(const MaleLinePlan& plan, const CodedPairs& coded) {
    std::vector<std::uint8_t> masks;
    masks.reserve(plan.report_snps.size());
    for (std::uint32_t k : plan.report_snps) {
        const std::uint8_t act = plan.actions[k];
        std::uint8_t mask = 0;
        for (unsigned c = 0; c < 4; ++c) {
            const unsigned char a = coded.first[c][k];
            const unsigned char b = coded.second[c][k];
            const PairFacts p = pair_facts(a, b);
            // If code 2 stands for a listed heterozygous pair, bit 2 is set, and
            // encode_coded_male's shift by 2 brings it to bit 0; a missing pair sets bit 6, which
            // lands on 16.
            if ((act & kCollectHeterozygous) && heterozygous_male_call(p))
                mask = static_cast<std::uint8_t>(mask | (1u << c));
            if ((act & kCollectMissing) && missing_male_call(p))
                mask = static_cast<std::uint8_t>(mask | (16u << c));
        }
        masks.push_back(mask);
    }
    return masks;
}

}  // namespace brenn
