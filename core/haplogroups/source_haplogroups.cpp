#include "haplogroups/source_haplogroups.h"

#include <algorithm>
#include <iterator>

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

namespace {

// The pass: each chunk's men and their calls, made on the worker that reads the chunk.
class CallPass {
  public:
    using Product = std::vector<SampleCall>;
    using Scratch = std::string;  // a coded sample's pairs as text

    CallPass(const SampleLayout& layout, bool infer_sex, const GenotypeTally& tally,
             const HaplogroupCaller& caller, std::vector<SampleCall>& calls)
        : layout_(layout),
          infer_sex_(infer_sex),
          inferred_(tally.inferred_male_samples()),
          caller_(caller),
          calls_(calls) {}

    Product blank() const { return {}; }
    void begin(Product& chunk) const { chunk.clear(); }
    void end(std::size_t, Product&) const {}

    std::string visit(std::size_t chunk, std::uint64_t sample_in_chunk, const SampleRecord& sample,
                      Product& men, Scratch& text) const {
        if (is_man(sample, layout_.first_sample[chunk] + sample_in_chunk))
            men.push_back({std::string(sample.id), caller_.call(pair_text(sample, text))});
        return {};
    }

    JobStatus collect(std::size_t, Product& men) {
        calls_.insert(calls_.end(), std::make_move_iterator(men.begin()),
                      std::make_move_iterator(men.end()));
        return JobStatus::ok();
    }

  private:
    // Sex code "1", or no sex code and inferred male in the first pass (`index` as it counted
    // the samples).
    bool is_man(const SampleRecord& sample, std::uint64_t index) const {
        if (sample.sex == "1")
            return true;
        if (!infer_sex_ || sample.sex == "2")
            return false;
        return std::binary_search(inferred_.begin(), inferred_.end(), index);
    }

    const SampleLayout& layout_;
    bool infer_sex_;
    const std::vector<std::uint64_t>& inferred_;
    const HaplogroupCaller& caller_;
    std::vector<SampleCall>& calls_;
};

}  // namespace

JobStatus call_source_men(GenotypeSource& source, const PassFrame& frame,
                          const SampleLayout& layout, bool infer_sex, const GenotypeTally& tally,
                          const HaplogroupCaller& caller, std::vector<SampleCall>& calls) {
    if (JobStatus st = source.reopen(); !st.succeeded())
        return st;
    CallPass pass(layout, infer_sex, tally, caller, calls);
    SampleLayout known = layout;
    return run_sample_pass(source, known, frame, pass);
}

}  // namespace brenn
