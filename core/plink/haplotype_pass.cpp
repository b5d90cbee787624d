#include "plink/haplotype_pass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/chunk_pipeline.h"
#include "common/line_chunks.h"
#include "common/line_reader.h"
#include "common/vector_clones.h"
#include "plink/ped_progress.h"

namespace brenn {

namespace {

// Bytes a run copy may write past the run's end (see copy_run).
constexpr std::size_t kRunSlack = 16;

// What the second pass does at one SNP of a male line.
enum PairAction : std::uint8_t {
    kWriteSymbol = 1 << 0,
    kCollectHeterozygous = 1 << 1,
    kCollectMissing = 1 << 2,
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
};

MaleLinePlan plan_male_lines(const std::vector<std::uint8_t>& classes) {
    MaleLinePlan plan;
    plan.actions.assign(classes.size(), 0);
    for (std::size_t k = 0; k < classes.size(); ++k) {
        const std::uint8_t c = classes[k];
        std::uint8_t& act = plan.actions[k];
        if (c & kHaplotype)
            act |= kWriteSymbol;
        if ((c & kHeterozygous) && !(c & kFemaleDetected))
            act |= kCollectHeterozygous;
        if ((c & kHighMissing) && !(c & (kFemaleDetected | kHeterozygous)))
            act |= kCollectMissing;
        if (act & kWriteSymbol) {
            auto& runs = plan.column_runs;
            if (!runs.empty() && runs.back().first + runs.back().size == k)
                ++runs.back().size;
            else
                runs.push_back({static_cast<std::uint32_t>(k), 1});
        }
        if (act & (kCollectHeterozygous | kCollectMissing))
            plan.report_snps.push_back(static_cast<std::uint32_t>(k));
    }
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
    // Appends the IDs to the SNP table's lists.
    void move_to(SnpTable& snps) const {
        for (const Entry& e : entries_) {
            auto& list = e.missing ? snps.missing_male_ids : snps.heterozygous_male_ids;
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

// The sequence of one male line from `out` on, and the line's IDs for the reports; returns
// the sequence's length. `symbols` has room for a symbol per pair and kRunSlack more, `out`
// for the line's length and kRunSlack more. A fault means the line has lost the shape the
// first pass found.
PedLineFault encode_male_line(const FieldCursor& cursor, std::size_t pairs,
                              const MaleLinePlan& plan, unsigned char* symbols, char* out,
                              std::size_t& length, ReportedIds& reported) {
    const unsigned char* fixed = pairs_of_fixed_length(cursor, pairs);
    if (fixed != nullptr && symbols_of_short_pairs(fixed, pairs, symbols)) {
        char* end = out;
        for (const ColumnRun& run : plan.column_runs) {
            copy_run(end, reinterpret_cast<const char*>(symbols) + run.first, run.size);
            end += run.size;
        }
        length = static_cast<std::size_t>(end - out);
        for (std::uint32_t k : plan.report_snps) {
            const FixedPair p = fixed_pair(fixed, k);
            const std::uint8_t act = plan.actions[k];
            if ((act & kCollectHeterozygous) && p.a != p.b && p.a != '0' && p.b != '0')
                reported.add(k, false);
            if ((act & kCollectMissing) && p.a == '0' && p.b == '0')
                reported.add(k, true);
        }
        return {};
    }
    char* end = out;
    const std::uint8_t* act_of = plan.actions.data();
    const PedLineFault fault = walk_allele_pairs(
        cursor, pairs, [&](std::size_t k, std::string_view a, std::string_view b) {
            const std::uint8_t act = act_of[k];
            if (act & kWriteSymbol) {
                const std::string_view symbol = haplotype_symbol(a);
                end = std::copy(symbol.begin(), symbol.end(), end);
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

// What a worker makes of one chunk.
struct RecordChunk {
    HaplotypeRecords records;
    ReportedIds reported;
    bool read_failed = false;
    std::size_t lines = 0;         // physical lines read
    std::uint64_t ped_lines = 0;   // of them not blank
    std::size_t changed_line = 0;  // within the chunk, 1-based; 0: none
};

// A worker's own buffers, reused from chunk to chunk.
struct RecordScratch {
    std::vector<char> text;
    std::vector<unsigned char> symbols;
    std::vector<char> sequence;
};

// Everything the workers share, read only.
struct RecordPass {
    const LineChunkFile& file;
    const PedChunkLayout& layout;
    const std::vector<std::uint64_t>& inferred_males;
    const MaleLinePlan& plan;
    std::size_t pairs;
    bool infer_sex;
};

void encode_chunk(const RecordPass& pass, std::size_t index, RecordChunk& chunk,
                  RecordScratch& scratch) {
    chunk.records.clear();
    chunk.reported.clear();
    chunk.lines = 0;
    chunk.ped_lines = 0;
    chunk.changed_line = 0;
    std::string_view text;
    chunk.read_failed = !pass.file.read_chunk(index, scratch.text, text);
    if (chunk.read_failed)
        return;

    scratch.symbols.resize(pass.pairs + kRunSlack);
    const std::uint64_t first_line = pass.layout.first_ped_line[index];
    std::uint64_t line_index = first_line;
    const auto& inferred = pass.inferred_males;
    auto next_inferred = std::lower_bound(inferred.begin(), inferred.end(), line_index);

    ChunkLines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (is_blank(line))
            continue;
        FieldCursor cursor(line);
        std::string_view lead[kPedLeadingFields];
        if (read_leading_fields(cursor, lead) < kPedLeadingFields) {
            chunk.changed_line = lines.line_number();
            break;
        }
        const std::string_view sex = lead[kPedSexField];
        while (next_inferred != inferred.end() && *next_inferred < line_index)
            ++next_inferred;
        const bool male =
            sex == "1" || (sex != "2" && pass.infer_sex && next_inferred != inferred.end() &&
                           *next_inferred == line_index);
        ++line_index;
        if (!male)
            continue;

        const std::string_view id = lead[kPedSampleField];
        // A symbol is never longer than its allele, so the line's length bounds the sequence.
        if (scratch.sequence.size() < line.size() + kRunSlack)
            scratch.sequence.resize(line.size() + kRunSlack);
        chunk.reported.start_line(id);
        std::size_t length = 0;
        if (encode_male_line(cursor, pass.pairs, pass.plan, scratch.symbols.data(),
                             scratch.sequence.data(), length, chunk.reported)) {
            chunk.changed_line = lines.line_number();
            break;
        }
        chunk.records.add(id, std::string_view(scratch.sequence.data(), length));
    }
    chunk.lines = lines.line_number();
    chunk.ped_lines = line_index - first_line;
}

JobStatus changed_since_first_pass(const std::string& path, std::size_t line) {
    return JobStatus::failure(path, "the PED file changed while the job was reading it", line);
}

}  // namespace

JobStatus write_haplotype_records(const std::string& ped_path, const PedScanSettings& scan,
                                  bool infer_sex, const PedTally& tally,
                                  const PedChunkLayout& layout, SnpTable& snps, HaplotypeFiles& out,
                                  const PlinkProgressFn& progress) {
    LineChunkFile file;
    if (!file.open(ped_path, layout.chunk_bytes))
        return JobStatus::failure(ped_path, "cannot open the PED file a second time");
    PedProgress ticker(progress, 2, file.size());
    // The chunks must be those of the first pass for their line indexes to hold.
    if (file.size() != layout.file_size || file.chunk_count() != layout.first_ped_line.size())
        return changed_since_first_pass(ped_path, 0);

    const std::size_t pairs = tally.snp_count();
    const MaleLinePlan plan = plan_male_lines(snps.classes);
    snps.heterozygous_male_ids.assign(pairs, {});
    snps.missing_male_ids.assign(pairs, {});
    const RecordPass pass{file, layout, tally.inferred_male_lines(), plan, pairs, infer_sex};

    const unsigned threads = ped_scan_threads(scan);
    std::vector<RecordChunk> slots(ped_scan_slots(threads));
    const std::size_t chunks = file.chunk_count();
    std::size_t lines_before = 0;  // physical lines of the chunks collected
    JobStatus status = JobStatus::ok();
    const auto work = [&](std::size_t i, RecordChunk& chunk, RecordScratch& scratch) {
        encode_chunk(pass, i, chunk, scratch);
    };
    const auto collect = [&](std::size_t i, RecordChunk& chunk) {
        if (chunk.read_failed) {
            status = JobStatus::failure(ped_path, "reading the PED file failed");
            return false;
        }
        if (chunk.changed_line != 0) {
            status = changed_since_first_pass(ped_path, lines_before + chunk.changed_line);
            return false;
        }
        const std::uint64_t next_first =
            i + 1 < chunks ? layout.first_ped_line[i + 1] : tally.line_count();
        if (chunk.ped_lines != next_first - layout.first_ped_line[i]) {
            status = changed_since_first_pass(ped_path, 0);
            return false;
        }
        out.write_records(chunk.records);
        chunk.reported.move_to(snps);
        lines_before += chunk.lines;
        ticker.advance_to(std::min<unsigned long long>(
            static_cast<unsigned long long>(i + 1) * layout.chunk_bytes, file.size()));
        return true;
    };
    if (!run_chunk_pipeline<RecordScratch>(chunks, threads, slots, work, collect))
        return status;
    ticker.finish();
    return JobStatus::ok();
}

}  // namespace brenn
