#include "passes/haplotype_pass.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "passes/haplotype_kernels.h"

namespace brenn {

namespace {

// What a worker makes of one chunk: its records, written by the worker itself, and the IDs for
// the reports.
struct RecordChunk {
    HaplotypeRecords records;
    ReportedIds reported;
    JobStatus written = JobStatus::ok();
    std::vector<std::string_view> fasta_pieces;
};

// Where each chunk's records go in the two files: a chunk starts where the chunk before it
// ends. Chunks are handed out in order, so the chunk before one being placed is being built or
// done; a worker that finishes first waits for it to be placed (not written).
class RecordPlaces {
  public:
    RecordBytes place(std::size_t chunk, RecordBytes bytes) {
        std::unique_lock<std::mutex> lock(mutex_);
        placed_.wait(lock, [&] { return next_ == chunk; });
        const RecordBytes at = end_;
        end_.rdf += bytes.rdf;
        end_.fasta += bytes.fasta;
        ++next_;
        lock.unlock();
        placed_.notify_all();
        return at;
    }

  private:
    std::mutex mutex_;
    std::condition_variable placed_;
    std::size_t next_ = 0;
    RecordBytes end_;
};

// A worker's own buffers, reused from chunk to chunk.
struct RecordScratch {
    std::vector<unsigned char> symbols;
    // The report masks of the table of coded pairs the last coded man came with (a source's
    // table lives as long as the source).
    const CodedPairs* masks_of = nullptr;
    std::vector<std::uint8_t> report_masks;
};

class RecordPass {
  public:
    using Product = RecordChunk;
    using Scratch = RecordScratch;

    RecordPass(const SampleLayout& layout, const std::vector<std::uint64_t>& inferred_males,
               const std::vector<std::uint8_t>& classes, const std::vector<ColumnAlleles>& alleles,
               std::size_t pairs, bool infer_sex, HaplotypeFiles& out, ReportedSamples& reported)
        : layout_(layout),
          inferred_males_(inferred_males),
          plan_(plan_male_lines(classes, alleles)),
          pairs_(pairs),
          infer_sex_(infer_sex),
          out_(out),
          reported_(reported) {
        // Lists the caller sized are kept.
        if (reported_.heterozygous_male_ids.size() != pairs)
            reported_.heterozygous_male_ids.assign(pairs, {});
        if (reported_.missing_male_ids.size() != pairs)
            reported_.missing_male_ids.assign(pairs, {});
    }

    Product blank() const { return {}; }
    void begin(Product& chunk) const {
        chunk.records.clear();
        chunk.reported.clear();
    }
    // The chunk's records go to the files from the worker, at their place: the workers write
    // side by side, and collecting a chunk only adds its IDs to the reports.
    void end(std::size_t chunk_index, Product& chunk) const {
        const RecordBytes at = places_.place(chunk_index, chunk.records.bytes());
        chunk.written = chunk.records.empty()
                            ? JobStatus::ok()
                            : out_.write_records_at(chunk.records, at, chunk.fasta_pieces,
                                                    chunk_index % 2 == 1);
    }

    std::string visit(std::size_t chunk_index, std::uint64_t sample_in_chunk,
                      const SampleRecord& record, Product& chunk, Scratch& scratch) const {
        if (!is_male(record.sex, layout_.first_sample[chunk_index] + sample_in_chunk))
            return {};
        scratch.symbols.resize(pairs_ + kRunSlack);
        if (chunk.records.empty()) {
            // Room for every sample of the chunk at once: growing by doubling would copy the
            // records and take fresh memory, page by page, several times over.
            const std::uint64_t end = chunk_index + 1 < layout_.first_sample.size()
                                          ? layout_.first_sample[chunk_index + 1]
                                          : layout_.samples;
            const std::uint64_t samples = end - layout_.first_sample[chunk_index];
            chunk.records.reserve(samples, record.id.size() + 16, plan_.columns + kRunSlack);
        }
        // Every sequence has one symbol per column; the runs of columns may write kRunSlack
        // bytes past it.
        char* sequence = chunk.records.start_record(record.id, plan_.columns + kRunSlack);
        chunk.reported.start_line(record.id);
        std::size_t length = 0;
        if (record.codes != nullptr) {
            if (scratch.masks_of != record.coded) {
                scratch.report_masks = code_report_masks(plan_, *record.coded);
                scratch.masks_of = record.coded;
            }
            length = encode_coded_male(record.codes, *record.coded, plan_, scratch.report_masks,
                                       scratch.symbols.data(), sequence, chunk.reported);
        } else if (encode_male_line(FieldCursor(record.pairs), pairs_, plan_,
                                    scratch.symbols.data(), sequence, length, chunk.reported)) {
            return "the allele pairs differ from the first pass";
        }
        chunk.records.end_record(length);
        return {};
    }

    JobStatus collect(std::size_t, Product& chunk) {
        if (!chunk.written.succeeded())
            return chunk.written;
        chunk.reported.move_to(reported_);
        return JobStatus::ok();
    }

  private:
    // Sex code "1", or classified male by the first pass when sex inference is on.
    bool is_male(std::string_view sex, std::uint64_t sample) const {
        if (sex == "1")
            return true;
        return sex != "2" && infer_sex_ &&
               std::binary_search(inferred_males_.begin(), inferred_males_.end(), sample);
    }

    const SampleLayout& layout_;
    const std::vector<std::uint64_t>& inferred_males_;
    const MaleLinePlan plan_;
    std::size_t pairs_;
    bool infer_sex_;
    HaplotypeFiles& out_;
    ReportedSamples& reported_;
    mutable RecordPlaces places_;
};

}  // namespace

JobStatus write_haplotype_records(const GenotypeSource& source, const PassFrame& frame,
                                  const SampleLayout& layout, const MaleSamples& males,
                                  const std::vector<std::uint8_t>& classes,
                                  const std::vector<ColumnAlleles>& alleles, HaplotypeFiles& out,
                                  ReportedSamples& reported) {
    RecordPass pass(layout, males.inferred, classes, alleles, source.pair_count(), males.infer_sex,
                    out, reported);
    SampleLayout known = layout;
    return run_sample_pass(source, known, frame, pass);
}

}  // namespace brenn
