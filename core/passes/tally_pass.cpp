#include "passes/tally_pass.h"

#include <unordered_map>
#include <unordered_set>

namespace brenn {

namespace {

// What the first pass makes of one chunk: the tally of its samples.
struct TallyChunk {
    GenotypeTally tally;
    bool has_samples = false;      // `tally` holds this chunk's samples (and is sized)
    std::vector<std::string> ids;  // the samples' IDs, when repeated IDs are looked for
};

class TallyPass {
  public:
    using Product = TallyChunk;
    struct Scratch {};

    TallyPass(const GenotypeSource& source, GenotypeTally& total,
              std::vector<RepeatedSample>* repeated)
        : source_(source), total_(total), unsized_(total), sized_(total), repeated_(repeated) {
        sized_.expect_pairs(source.pair_count());
    }

    Product blank() const { return TallyChunk{unsized_, false, {}}; }
    void begin(Product& chunk) const {
        chunk.has_samples = false;
        chunk.ids.clear();
    }
    // On the worker, so that collecting the chunk only adds its counters.
    void end(std::size_t, Product& chunk) const { chunk.tally.settle(); }

    std::string visit(std::size_t, std::uint64_t, const SampleRecord& record, Product& chunk,
                      Scratch&) const {
        // A fresh tally costs a pass over every SNP: only chunks with a sample pay it, or a
        // file whose first line is huge would pay it once per chunk inside that line.
        if (!chunk.has_samples) {
            chunk.tally = sized_;
            chunk.has_samples = true;
        }
        if (PedLineFault fault = chunk.tally.add_sample(record))
            return fault.describe_in(source_.sample_file_kind());
        if (repeated_ != nullptr)
            chunk.ids.emplace_back(record.id);
        return {};
    }

    JobStatus collect(std::size_t, Product& chunk) {
        // Only a file that changed since its first line was read can disagree on the count.
        if (chunk.has_samples && !total_.merge_following(chunk.tally))
            return JobStatus::inconsistent(source_.sample_file(),
                                           std::string("the ") + source_.sample_file_kind() +
                                               " changed while the job was reading it");
        if (repeated_ != nullptr)
            note_ids(chunk.ids);
        return JobStatus::ok();
    }

  private:
    // The chunk's IDs, in sample order after the chunks before it.
    void note_ids(std::vector<std::string>& ids) {
        for (std::string& id : ids) {
            const std::uint64_t sample = samples_++;
            auto [it, fresh] = first_of_.try_emplace(std::move(id), sample);
            if (!fresh && reported_.insert(it->first).second)
                repeated_->push_back({it->first, it->second, sample});
        }
    }

    const GenotypeSource& source_;
    GenotypeTally& total_;
    const GenotypeTally unsized_;
    GenotypeTally sized_;
    std::vector<RepeatedSample>* repeated_;
    std::uint64_t samples_ = 0;
    std::unordered_map<std::string, std::uint64_t> first_of_;
    std::unordered_set<std::string> reported_;
};

}  // namespace

JobStatus tally_samples(const GenotypeSource& source, const PassFrame& frame, GenotypeTally& tally,
                        SampleLayout& layout, std::vector<RepeatedSample>* repeated) {
    TallyPass pass(source, tally, repeated);
    return run_sample_pass(source, layout, frame, pass);
}

}  // namespace brenn
