#include "haplogroups/source_haplogroups.h"

#include <algorithm>

namespace brenn {

std::vector<DataSnp> data_snps_of(const GenotypeTally& tally,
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

JobStatus call_source_men(GenotypeSource& source, bool infer_sex, const GenotypeTally& tally,
                          const HaplogroupCaller& caller, std::vector<SampleCall>& calls) {
    if (JobStatus st = source.reopen(); !st.succeeded())
        return st;
    const std::vector<std::uint64_t>& inferred = tally.inferred_male_samples();
    auto next_inferred = inferred.begin();
    std::uint64_t index = 0;  // sample index, as the first pass counted them
    std::string text;         // a coded sample's pairs as text
    const SampleVisitor visit = [&](const SampleRecord& sample) -> std::string {
        const std::uint64_t here = index++;
        bool male = sample.sex == "1";
        if (infer_sex && sample.sex != "1" && sample.sex != "2") {
            while (next_inferred != inferred.end() && *next_inferred < here)
                ++next_inferred;
            male = next_inferred != inferred.end() && *next_inferred == here;
        }
        if (male)
            calls.push_back({std::string(sample.id), caller.call(pair_text(sample, text))});
        return {};
    };
    SourceScratch scratch;
    std::size_t lines_before = 0;
    for (std::size_t chunk = 0; chunk < source.chunk_count(); ++chunk) {
        const ChunkRead read = source.read_chunk(chunk, scratch, visit);
        const std::string kind = source.sample_file_kind();
        if (read.read_failed)
            return JobStatus::failure(source.sample_file(), "cannot read the " + kind);
        if (!read.fault.empty())
            return JobStatus::failure(source.sample_file(), read.fault,
                                      read.fault_line > 0 ? lines_before + read.fault_line : 0);
        lines_before += read.lines;
    }
    if (index != tally.sample_count())
        return JobStatus::failure(
            source.sample_file(),
            "the " + std::string(source.sample_file_kind()) + " changed while it was read");
    return JobStatus::ok();
}

}  // namespace brenn
