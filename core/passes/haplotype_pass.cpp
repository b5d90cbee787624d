#include "passes/haplotype_pass.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "common/vector_clones.h"
#include "genotypes/ped_line.h"

namespace brenn {

namespace {

// Bytes a run copy may write past the run's end (see copy_run).
constexpr std::size_t kRunSlack = 16;

// What the second pass does at one SNP of a male line.
enum PairAction : std::uint8_t {
    kWriteSymbol = 1 << 0,
    kCollectHeterozygous = 1 << 1,
    kCollectMissing = 1 << 2,
    kLongAlleleColumn = 1 << 3,  // a column with an allele of several characters
};

// A column whose alleles are not both one character, and where it stands in the sequence.
struct LongAlleleColumn {
    std::uint32_t snp;
    std::uint32_t column;
    ColumnAlleles alleles;
};

// Consecutive SNPs that are all columns of the sequence.
struct ColumnRun {
    std::uint32_t first;
    std::uint32_t size;
};

// The work at the SNPs of a male line, worked out once for the whole pass.
struct MaleLinePlan {
    std::vector<std::uint8_t> actions;       // PairAction bits per SNP
    std::vector<ColumnRun> column_runs;      // the SNPs with a symbol in the sequence
    std::vector<std::uint32_t> report_snps;  // SNPs whose reports may list the sample
    // Columns with an allele of several characters, whose symbols follow their own rule.
    std::vector<LongAlleleColumn> long_columns;
    std::vector<std::uint32_t> long_column_of;  // per SNP: index into long_columns
    std::uint32_t columns = 0;                  // symbols in every sequence
};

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
        if (report_of(c) == SnpReport::Heterozygous)
            act |= kCollectHeterozygous;
        if (report_of(c) == SnpReport::Missing)
            act |= kCollectMissing;
        if (act & kWriteSymbol) {
            const ColumnAlleles& pair = alleles[k];
            if (pair.first.size() != 1 || pair.second.size() != 1) {
                act |= kLongAlleleColumn;
                plan.long_column_of[k] = static_cast<std::uint32_t>(plan.long_columns.size());
                plan.long_columns.push_back({static_cast<std::uint32_t>(k), columns, pair});
            }
            ++columns;
            auto& runs = plan.column_runs;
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

// The sample IDs that a chunk's lines add to the reports, in PED order; each line's ID is
// stored once however many SNPs list it.
class ReportedIds {
  public:
    void clear() {
        ids_.clear();
        entries_.clear();
    }
    void start_line(std::string_view id) {
        id_ = id;
        id_stored_ = false;
    }
    void add(std::uint32_t snp, bool missing) {
        if (!id_stored_) {
            id_begin_ = ids_.size();
            ids_ += id_;
            id_stored_ = true;
        }
        entries_.push_back({snp, missing, id_begin_, id_.size()});
    }
    // Appends the IDs to the reports' lists.
    void move_to(ReportedSamples& reported) const {
        for (const Entry& e : entries_) {
            auto& list = e.missing ? reported.missing_male_ids : reported.heterozygous_male_ids;
            list[e.snp].add(std::string_view(ids_.data() + e.id_begin, e.id_size));
        }
    }

  private:
    struct Entry {
        std::uint32_t snp;
        bool missing;  // else heterozygous
        std::size_t id_begin;
        std::size_t id_size;
    };
    std::string ids_;
    std::vector<Entry> entries_;
    std::string_view id_;
    bool id_stored_ = false;
    std::size_t id_begin_ = 0;
};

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
BRENN_VECTOR_CLONES bool symbols_of_short_pairs(const unsigned char* u, std::size_t pairs,
                                                unsigned char* symbols) {
    unsigned char bad = 0;
    for (std::size_t k = 0; k < pairs; ++k) {
        const unsigned char s0 = u[4 * k];
        const unsigned char a = u[4 * k + 1];
        const unsigned char s1 = u[4 * k + 2];
        const unsigned char b = u[4 * k + 3];
        bad |=
            ((s0 != ' ') & (s0 != '\t')) | ((s1 != ' ') & (s1 != '\t')) | (a <= 0x20) | (b <= 0x20);
        symbols[k] = haplotype_symbol_byte(a);
    }
    return bad == 0;
}

// The sequence of a line from `out` on when every allele is one character and `symbols` holds
// the symbol of every pair's first allele; returns the sequence's length. pair_of(k) gives
// pair k's two alleles as byte values.
template <class PairOf>
std::size_t write_short_sequence(const MaleLinePlan& plan, const unsigned char* symbols, char* out,
                                 PairOf pair_of) {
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

// The calls that put a man in a report, as the second pass checks them on pairs of alleles.
inline bool reported_heterozygous(unsigned char a, unsigned char b) {
    return a != b && a != '0' && b != '0';
}
inline bool reported_missing(unsigned char a, unsigned char b) {
    return a == '0' && b == '0';
}

// For coded men: which of the four codes put a man in the report of each SNP of the plan's
// report list. Bits 0-3 are the codes that list him as heterozygous, bits 4-7 as missing: a
// man's code then picks the answer out of one byte, instead of looking up his alleles.
std::vector<std::uint8_t> code_report_masks(const MaleLinePlan& plan, const CodedPairs& coded) {
    std::vector<std::uint8_t> masks;
    masks.reserve(plan.report_snps.size());
    for (std::uint32_t k : plan.report_snps) {
        const std::uint8_t act = plan.actions[k];
        std::uint8_t mask = 0;
        for (unsigned c = 0; c < 4; ++c) {
            const unsigned char a = coded.first[c][k];
            const unsigned char b = coded.second[c][k];
            if ((act & kCollectHeterozygous) && reported_heterozygous(a, b))
                mask = static_cast<std::uint8_t>(mask | (1u << c));
            if ((act & kCollectMissing) && reported_missing(a, b))
                mask = static_cast<std::uint8_t>(mask | (16u << c));
        }
        masks.push_back(mask);
    }
    return masks;
}

// The symbols of the first alleles of a coded sample's pairs.
BRENN_VECTOR_CLONES void symbols_of_codes(const std::uint8_t* __restrict codes,
                                          const CodedPairs& coded, std::size_t pairs,
                                          unsigned char* __restrict symbols) {
    const unsigned char* f0 = coded.first[0].data();
    const unsigned char* f1 = coded.first[1].data();
    const unsigned char* f2 = coded.first[2].data();
    const unsigned char* f3 = coded.first[3].data();
    for (std::size_t k = 0; k < pairs; ++k) {
        const unsigned char a = pick_by_code(codes[k], f0[k], f1[k], f2[k], f3[k]);
        symbols[k] = haplotype_symbol_byte(a);
    }
}

// The sequence of a coded man (see write_short_sequence), and his IDs for the reports; `masks`
// are code_report_masks of the plan and his table of coded pairs.
std::size_t encode_coded_male(const std::uint8_t* codes, const CodedPairs& coded,
                              const MaleLinePlan& plan, const std::vector<std::uint8_t>& masks,
                              unsigned char* symbols, char* out, ReportedIds& reported) {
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
PedLineFault encode_male_line(const FieldCursor& cursor, std::size_t pairs,
                              const MaleLinePlan& plan, unsigned char* symbols, char* out,
                              std::size_t& length, ReportedIds& reported) {
    const unsigned char* fixed = pairs_of_fixed_length(cursor, pairs);
    if (fixed != nullptr && symbols_of_short_pairs(fixed, pairs, symbols)) {
        length = write_short_sequence(plan, symbols, out,
                                      [fixed](std::size_t k) { return fixed_pair(fixed, k); });
        for (std::uint32_t k : plan.report_snps) {
            const FixedPair p = fixed_pair(fixed, k);
            const std::uint8_t act = plan.actions[k];
            if ((act & kCollectHeterozygous) && reported_heterozygous(p.a, p.b))
                reported.add(k, false);
            if ((act & kCollectMissing) && reported_missing(p.a, p.b))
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
            const auto snp = static_cast<std::uint32_t>(k);
            if ((act & kCollectHeterozygous) && a != b && !is_missing_allele(a) &&
                !is_missing_allele(b))
                reported.add(snp, false);
            if ((act & kCollectMissing) && is_missing_allele(a) && is_missing_allele(b))
                reported.add(snp, true);
        });
    length = static_cast<std::size_t>(end - out);
    return fault;
}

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
