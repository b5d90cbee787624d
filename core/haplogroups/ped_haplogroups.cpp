#include "haplogroups/ped_haplogroups.h"

#include <algorithm>

#include "common/fields.h"
#include "common/line_reader.h"
#include "plink/ped_line.h"

namespace brenn {

std::vector<DataSnp> data_snps_of(const PedTally& tally,
                                  const std::vector<std::string>& positions) {
    std::vector<DataSnp> snps(std::min(tally.snp_count(), positions.size()));
    for (std::size_t k = 0; k < snps.size(); ++k) {
        const SnpTally t = tally.snp(k);
        snps[k].position = positions[k];
        for (const std::string& allele : {t.first_allele, t.second_allele})
            if (!allele.empty())
                snps[k].alleles.push_back(allele);
    }
    return snps;
}

JobStatus call_ped_men(const std::string& ped_path, bool infer_sex, const PedTally& tally,
                       const HaplogroupCaller& caller, std::vector<SampleCall>& calls) {
    LineReader reader;
    if (!reader.open(ped_path))
        return JobStatus::failure(ped_path, "cannot open the PED file");
    const std::vector<std::uint64_t>& inferred = tally.inferred_male_lines();
    auto next_inferred = inferred.begin();
    std::string_view lead[kPedLeadingFields];
    std::string_view line;
    std::uint64_t index = 0;  // PED line index, blank lines not counted
    while (reader.next(line)) {
        if (is_blank(line))
            continue;
        const std::uint64_t here = index++;
        // The six leading fields; the rest of the line holds the pairs.
        std::size_t at = 0;
        std::size_t n = 0;
        for (; n < kPedLeadingFields; ++n) {
            while (at < line.size() && is_space(line[at]))
                ++at;
            const std::size_t begin = at;
            while (at < line.size() && !is_space(line[at]))
                ++at;
            if (at == begin)
                break;
            lead[n] = line.substr(begin, at - begin);
        }
        if (n < kPedLeadingFields)
            return JobStatus::failure(ped_path, "the PED line changed since the first pass",
                                      reader.line_number());
        const std::string_view sex = lead[kPedSexField];
        bool male = sex == "1";
        if (infer_sex && sex != "1" && sex != "2") {
            while (next_inferred != inferred.end() && *next_inferred < here)
                ++next_inferred;
            male = next_inferred != inferred.end() && *next_inferred == here;
        }
        if (male)
            calls.push_back({std::string(lead[kPedSampleField]), caller.call(line.substr(at))});
    }
    if (reader.failed())
        return JobStatus::failure(ped_path, "cannot read the PED file");
    return JobStatus::ok();
}

}  // namespace brenn
