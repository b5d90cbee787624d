#include "plink/ped_reader.h"

#include <algorithm>
#include <vector>

#include "common/chunk_pipeline.h"
#include "common/line_chunks.h"
#include "common/line_reader.h"
#include "plink/ped_progress.h"

namespace brenn {

namespace {

// What a worker makes of one chunk.
struct TallyChunk {
    explicit TallyChunk(const PedTally& empty) : tally(empty) {}
    PedTally tally;
    bool has_sample_lines = false;  // `tally` holds this chunk's lines (and is sized)
    bool read_failed = false;
    std::size_t lines = 0;  // physical lines read
    PedLineFault fault;
    std::size_t fault_line = 0;  // within the chunk, 1-based
};

// Every chunk checks its lines against the pair count of the file's first non-blank line,
// which is read here first. `empty` is left expecting that count; a malformed first line, or
// none at all, stops the pass.
JobStatus read_pair_count(const std::string& path, PedTally& empty) {
    LineReader reader;
    if (!reader.open(path))
        return JobStatus::failure(path, "cannot open the PED file");
    std::string_view line;
    while (reader.next(line)) {
        if (is_blank(line))
            continue;
        PedTally probe = empty;
        if (PedLineFault fault = probe.add_line(line))
            return JobStatus::failure(path, "this PED line " + fault.describe(),
                                      reader.line_number());
        empty.expect_pairs(probe.snp_count());
        return JobStatus::ok();
    }
    if (reader.failed())
        return JobStatus::failure(path, "reading the PED file failed");
    // Without a sample line there is nothing to write, and the MAP check would blame the MAP.
    return JobStatus::failure(path, "the PED file holds no sample line");
}

void tally_chunk(const LineChunkFile& file, std::size_t index, const PedTally& empty,
                 TallyChunk& chunk, std::vector<char>& buffer) {
    chunk.has_sample_lines = false;
    chunk.fault = {};
    chunk.lines = 0;
    std::string_view text;
    chunk.read_failed = !file.read_chunk(index, buffer, text);
    if (chunk.read_failed)
        return;
    ChunkLines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (is_blank(line))
            continue;
        // A fresh tally costs a pass over every SNP: only chunks with a sample line pay it,
        // or a file whose first line is huge would pay it once per chunk inside that line.
        if (!chunk.has_sample_lines) {
            chunk.tally = empty;
            chunk.has_sample_lines = true;
        }
        chunk.fault = chunk.tally.add_line(line);
        if (chunk.fault) {
            chunk.fault_line = lines.line_number();
            break;
        }
    }
    chunk.lines = lines.line_number();
}

}  // namespace

JobStatus tally_ped_file(const std::string& path, const PedScanSettings& scan, PedTally& tally,
                         PedChunkLayout& layout, const PlinkProgressFn& progress) {
    LineChunkFile file;
    if (!file.open(path, scan.chunk_bytes))
        return JobStatus::failure(path, "cannot open the PED file");
    PedProgress ticker(progress, 1, file.size());
    const PedTally unsized = tally;
    PedTally empty = tally;
    if (JobStatus st = read_pair_count(path, empty); !st.succeeded())
        return st;

    layout.chunk_bytes = std::max<std::size_t>(scan.chunk_bytes, 1);
    layout.file_size = file.size();
    layout.first_ped_line.clear();

    const unsigned threads = ped_scan_threads(scan);
    std::vector<TallyChunk> slots(ped_scan_slots(threads), TallyChunk(unsized));
    std::size_t lines_before = 0;  // physical lines of the chunks collected
    JobStatus status = JobStatus::ok();
    const auto work = [&](std::size_t i, TallyChunk& chunk, std::vector<char>& buffer) {
        tally_chunk(file, i, empty, chunk, buffer);
    };
    const auto collect = [&](std::size_t i, TallyChunk& chunk) {
        if (chunk.read_failed) {
            status = JobStatus::failure(path, "reading the PED file failed");
            return false;
        }
        if (chunk.fault) {
            status = JobStatus::failure(path, "this PED line " + chunk.fault.describe(),
                                        lines_before + chunk.fault_line);
            return false;
        }
        layout.first_ped_line.push_back(tally.line_count());
        // Only a file that changed since its first line was read can disagree on the count.
        if (chunk.has_sample_lines && !tally.merge_following(chunk.tally)) {
            status = JobStatus::failure(path, "the PED file changed while the job was reading it");
            return false;
        }
        lines_before += chunk.lines;
        ticker.advance_to(std::min<unsigned long long>(
            static_cast<unsigned long long>(i + 1) * layout.chunk_bytes, file.size()));
        return true;
    };
    if (!run_chunk_pipeline<std::vector<char>>(file.chunk_count(), threads, slots, work, collect))
        return status;
    ticker.finish();
    return JobStatus::ok();
}

}  // namespace brenn
