#include "plink/haplotype_pass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/line_reader.h"
#include "plink/ped_progress.h"

namespace brenn {

namespace {

// What the second pass does at one SNP of a male line.
enum PairAction : std::uint8_t {
    kWriteSymbol = 1 << 0,
    kCollectHeterozygous = 1 << 1,
    kCollectMissing = 1 << 2,
};

std::vector<std::uint8_t> pair_actions(const std::vector<std::uint8_t>& classes) {
    std::vector<std::uint8_t> actions(classes.size(), 0);
    for (std::size_t k = 0; k < classes.size(); ++k) {
        const std::uint8_t c = classes[k];
        if (c & kHaplotype)
            actions[k] |= kWriteSymbol;
        if ((c & kHeterozygous) && !(c & kFemaleDetected))
            actions[k] |= kCollectHeterozygous;
        if ((c & kHighMissing) && !(c & (kFemaleDetected | kHeterozygous)))
            actions[k] |= kCollectMissing;
    }
    return actions;
}

// The less common work at one pair of a male line: long alleles, and the IDs for the reports.
// Returns the new end of the sequence.
char* take_pair(std::uint8_t act, std::size_t k, std::string_view id, std::string_view a,
                std::string_view b, char* sequence_end, SnpTable& snps) {
    if (act & kWriteSymbol) {
        const std::string_view symbol = haplotype_symbol(a);
        sequence_end = std::copy(symbol.begin(), symbol.end(), sequence_end);
    }
    if ((act & kCollectHeterozygous) && a != b && !is_missing_allele(a) && !is_missing_allele(b))
        snps.heterozygous_male_ids[k].emplace_back(id);
    if ((act & kCollectMissing) && is_missing_allele(a) && is_missing_allele(b))
        snps.missing_male_ids[k].emplace_back(id);
    return sequence_end;
}

// Writes the sequence of one male line from `out` on and leaves `out_end` after its last
// symbol; collects the line's IDs for the reports on the way.
PedLineFault encode_male_line(FieldCursor cursor, std::size_t pairs,
                              const std::vector<std::uint8_t>& actions, std::string_view id,
                              char* out, char*& out_end, SnpTable& snps) {
    const std::uint8_t* act_of = actions.data();
    const PedLineFault fault = walk_allele_pairs(
        cursor, pairs, [&](std::size_t k, std::string_view a, std::string_view b) {
            const std::uint8_t act = act_of[k];
            if (act == kWriteSymbol && a.size() == 1) {
                *out++ = haplotype_symbol_char(a[0]);
                return;
            }
            if (act != 0)
                out = take_pair(act, k, id, a, b, out, snps);
        });
    out_end = out;
    return fault;
}

JobStatus changed_since_first_pass(const std::string& path, std::size_t line) {
    return JobStatus::failure(path, "the PED file changed while the job was reading it", line);
}

}  // namespace

JobStatus write_haplotype_records(const std::string& ped_path, bool infer_sex,
                                  const PedTally& tally, SnpTable& snps, HaplotypeFiles& out,
                                  const PlinkProgressFn& progress) {
    LineReader reader;
    if (!reader.open(ped_path))
        return JobStatus::failure(ped_path, "cannot open the PED file a second time");
    PedProgress ticker(progress, 2, ped_path);

    const std::size_t pairs = tally.snp_count();
    const std::vector<std::uint8_t> actions = pair_actions(snps.classes);
    snps.heterozygous_male_ids.assign(pairs, {});
    snps.missing_male_ids.assign(pairs, {});
    const std::vector<std::uint64_t>& inferred = tally.inferred_male_lines();
    std::size_t next_inferred = 0;

    std::string sequence;
    std::uint64_t line_index = 0;
    std::string_view line;
    while (reader.next(line)) {
        ticker.advance(line.size());
        if (is_blank(line))
            continue;
        FieldCursor cursor(line);
        std::string_view lead[kPedLeadingFields];
        if (read_leading_fields(cursor, lead) < kPedLeadingFields)
            return changed_since_first_pass(ped_path, reader.line_number());
        const std::string_view sex = lead[kPedSexField];
        while (next_inferred < inferred.size() && inferred[next_inferred] < line_index)
            ++next_inferred;
        const bool male =
            sex == "1" || (sex != "2" && infer_sex && next_inferred < inferred.size() &&
                           inferred[next_inferred] == line_index);
        ++line_index;
        if (!male)
            continue;

        const std::string_view id = lead[kPedSampleField];
        // A symbol is never longer than its allele, so the line's length bounds the sequence.
        if (sequence.size() < line.size())
            sequence.resize(line.size());
        char* const begin = sequence.data();
        char* end = begin;
        const PedLineFault fault = encode_male_line(cursor, pairs, actions, id, begin, end, snps);
        if (fault)
            return changed_since_first_pass(ped_path, reader.line_number());
        out.write_record(id, std::string_view(begin, static_cast<std::size_t>(end - begin)));
    }
    if (reader.failed())
        return JobStatus::failure(ped_path, "reading the PED file failed");
    if (line_index != tally.line_count())
        return changed_since_first_pass(ped_path, 0);
    ticker.finish();
    return JobStatus::ok();
}

}  // namespace brenn
