#pragma once

// The second pass's work on one man: his sequence of symbols and the reports that list him.
// A line of one-byte alleles at a fixed stride and a coded man take the fast road (the
// symbols of all pairs in one vector loop, then copied run by run into the sequence); any
// other line is read field by field. Both roads decide by the rules of pair_rules.h. The
// encoders are inline: the pass calls them once per man, and the loops over his SNPs are
// the calls into the vector loops.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "formats/haplotype_files.h"
#include "genotypes/genotype_source.h"
#include "genotypes/ped_line.h"
#include "passes/haplotype_plan.h"
#include "passes/pair_rules.h"
#include "passes/reported_ids.h"

namespace brenn {

// Bytes a run copy may write past the run's end (see copy_run).
constexpr std::size_t kRunSlack = 16;

// Copies `size` bytes. Runs of columns are short, and a fixed 16-byte copy is one load and
// one store; both buffers have room for 16 bytes past any run.
inline void copy_run(char* to, const char* from, std::size_t size) {
    if (size <= kRunSlack)
        std::memcpy(to, from, kRunSlack);
    else
        std::memcpy(to, from, size);
}

// The symbols of the first alleles of all pairs of a line, when the pairs are written the
// usual way (see fixed_stride_pairs): the shape check and the symbols in one loop over the
// line, which the compiler runs on vectors. False for any other line; `symbols` then holds
// nothing useful.
bool symbols_of_short_pairs(const unsigned char* u, std::size_t pairs, unsigned char* symbols);

// The symbols of the first alleles of a coded sample's pairs.
void symbols_of_codes(const std::uint8_t* __restrict codes, const CodedPairs& coded,
                      std::size_t pairs, unsigned char* __restrict symbols);

// The sequence of a line from `out` on when every allele is one character and `symbols` holds
// the symbol of every pair's first allele; returns the sequence's length. pair_of(k) gives
// pair k's two alleles as byte values.
template <class PairOf>
inline std::size_t write_short_sequence(const MaleLinePlan& plan, const unsigned char* symbols,
                                        char* out, PairOf pair_of) {
    char* end = out;
    for (const ColumnRun& run : plan.column_runs) {
        copy_run(end, reinterpret_cast<const char*>(symbols) + run.first, run.size);
        end += run.size;
    }
    for (const LongAlleleColumn& c : plan.long_columns) {
        const char allele = static_cast<char>(pair_of(c.snp).a);
        out[c.column] = long_allele_column_symbol(c.alleles.first, c.alleles.second,
                                                  std::string_view(&allele, 1));
    }
    return static_cast<std::size_t>(end - out);
}

// The sequence of a coded man (see write_short_sequence), and his IDs for the reports; `masks`
// are code_report_masks of the plan and his table of coded pairs.
inline std::size_t encode_coded_male(const std::uint8_t* codes, const CodedPairs& coded,
                                     const MaleLinePlan& plan,
                                     const std::vector<std::uint8_t>& masks, unsigned char* symbols,
                                     char* out, ReportedIds& reported) {
    symbols_of_codes(codes, coded, coded.snp_count(), symbols);
    const std::size_t length = write_short_sequence(plan, symbols, out, [&](std::size_t k) {
        const unsigned c = codes[k];
        return FixedPair{coded.first[c][k], coded.second[c][k]};
    });
    for (std::size_t i = 0; i < plan.report_snps.size(); ++i) {
        const std::uint32_t k = plan.report_snps[i];
        const unsigned listed = static_cast<unsigned>(masks[i]) >> codes[k];
        if (listed & 1u)
            reported.add(k, false);
        if (listed & 16u)
            reported.add(k, true);
    }
    return length;
}

// The sequence of one male line from `out` on, and the line's IDs for the reports; returns
// the sequence's length. `symbols` has room for a symbol per pair and kRunSlack more, `out`
// for a symbol per column and kRunSlack more. A fault means the line has lost the shape the
// first pass found.
inline PedLineFault encode_male_line(const FieldCursor& cursor, std::size_t pairs,
                                     const MaleLinePlan& plan, unsigned char* symbols, char* out,
                                     std::size_t& length, ReportedIds& reported) {
    const unsigned char* fixed = pairs_of_fixed_length(cursor, pairs);
    if (fixed != nullptr && symbols_of_short_pairs(fixed, pairs, symbols)) {
        length = write_short_sequence(plan, symbols, out,
                                      [fixed](std::size_t k) { return fixed_pair(fixed, k); });
        for (std::uint32_t k : plan.report_snps) {
            const FixedPair p = fixed_pair(fixed, k);
            const std::uint8_t act = plan.actions[k];
            const PairFacts facts = pair_facts(p.a, p.b);
            if ((act & kCollectHeterozygous) && heterozygous_male_call(facts))
                reported.add(k, false);
            if ((act & kCollectMissing) && missing_male_call(facts))
                reported.add(k, true);
        }
        return {};
    }
    char* end = out;
    const std::uint8_t* act_of = plan.actions.data();
    const PedLineFault fault = walk_allele_pairs(
        cursor, pairs, [&](std::size_t k, std::string_view a, std::string_view b) {
            const std::uint8_t act = act_of[k];
            if (act & kLongAlleleColumn) {
                const ColumnAlleles& pair = plan.long_columns[plan.long_column_of[k]].alleles;
                *end++ = long_allele_column_symbol(pair.first, pair.second, a);
            } else if (act & kWriteSymbol) {
                *end++ = short_allele_column_symbol(a);
            }
            if (act & (kCollectHeterozygous | kCollectMissing)) {
                const auto snp = static_cast<std::uint32_t>(k);
                const PairFacts facts = pair_facts(a, b);
                if ((act & kCollectHeterozygous) && heterozygous_male_call(facts))
                    reported.add(snp, false);
                if ((act & kCollectMissing) && missing_male_call(facts))
                    reported.add(snp, true);
            }
        });
    length = static_cast<std::size_t>(end - out);
    return fault;
}

}  // namespace brenn
