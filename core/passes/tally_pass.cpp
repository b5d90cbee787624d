#include "passes/tally_pass.h"

namespace brenn {

namespace {

// What the first pass makes of one chunk: the tally of its samples.
struct TallyChunk {
    GenotypeTally tally;
    bool has_samples = false;  // `tally` holds this chunk's samples (and is sized)
};

class TallyPass {
  public:
    using Product = TallyChunk;
    struct Scratch {};

    TallyPass(const GenotypeSource& source, GenotypeTally& total)
        : source_(source), total_(total), unsized_(total), sized_(total) {
        sized_.expect_pairs(source.pair_count());
    }

    Product blank() const { return TallyChunk{unsized_, false}; }
    void begin(Product& chunk) const { chunk.has_samples = false; }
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
        return {};
    }

    JobStatus collect(std::size_t, Product& chunk) {
        // Only a file that changed since its first line was read can disagree on the count.
        if (chunk.has_samples && !total_.merge_following(chunk.tally))
            return JobStatus::inconsistent(source_.sample_file(),
                                           std::string("the ") + source_.sample_file_kind() +
                                               " changed while the job was reading it");
        return JobStatus::ok();
    }

  private:
    const GenotypeSource& source_;
    GenotypeTally& total_;
    const GenotypeTally unsized_;
    GenotypeTally sized_;
};

}  // namespace

JobStatus tally_samples(const GenotypeSource& source, const PassFrame& frame, GenotypeTally& tally,
                        SampleLayout& layout) {
    TallyPass pass(source, tally);
    return run_sample_pass(source, layout, frame, pass);
}

}  // namespace brenn
