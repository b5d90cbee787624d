#pragma once

// The one loop every pass over a genotype source runs (the tally, the haplotype records, the
// haplogroup calls): chunks of samples read on worker threads, put back in sample order on the
// calling thread. A pass says what it makes of one chunk (its Product), what it does with each
// sample, and what it does with a finished chunk; the driver owns the threads, the reading, the
// numbering of faults, the check that a later pass meets the samples the first one met, the
// progress (in bytes of the source, as a step of the job's JobSteps) and a cancel request, which
// stops the pass at the next chunk boundary (status Cancelled; the job says what it leaves).
// Memory: a few chunk products per thread (scan_slots) and one scratch space per thread. A cancel
// request costs one atomic load per chunk.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/chunk_pipeline.h"
#include "common/job_status.h"
#include "common/job_steps.h"
#include "common/scan_settings.h"
#include "genotypes/genotype_source.h"

namespace brenn {

// Where the chunks of a source stand in sample order, as the first pass found them.
struct SampleLayout {
    std::vector<std::uint64_t> first_sample;  // one per chunk
    std::uint64_t samples = 0;
};

// How a pass is run: its number (1 records the `layout`, a later pass checks its chunks
// against it), the threads, and the job's steps, whose current step the pass is: they hear
// how far it has come and may stop it. Without steps the pass runs unwatched.
struct PassFrame {
    int number = 1;
    ScanSettings scan;
    JobSteps* steps = nullptr;
};

// A Pass provides:
//   using Product = ...; using Scratch = ...;           (Scratch default-constructible)
//   Product blank() const;                              a product to fill
//   void begin(Product&) const;                         before a chunk is read (worker)
//   std::string visit(std::size_t chunk, std::uint64_t sample_in_chunk, const SampleRecord&,
//                     Product&, Scratch&) const;        per sample (worker); "" or why not
//   void end(std::size_t chunk, Product&) const;        after a chunk is read (worker), in
//                                                       every chunk handed out
//   JobStatus collect(std::size_t chunk, Product&);     in sample order (calling thread)
template <class Pass>
JobStatus run_sample_pass(const GenotypeSource& source, SampleLayout& layout,
                          const PassFrame& frame, Pass& pass) {
    using Product = typename Pass::Product;
    struct Slot {
        Product product;
        ChunkRead read;
        std::uint64_t samples = 0;
    };
    struct WorkerScratch {
        SourceScratch source;
        typename Pass::Scratch own;
    };

    const std::string& file = source.sample_file();
    const std::string kind = source.sample_file_kind();
    const auto changed = [&](std::size_t line) {
        return JobStatus::inconsistent(
            file, "the " + kind + " changed while the job was reading it", line);
    };
    const bool second = frame.number > 1;
    const std::size_t chunks = source.chunk_count();
    if (second && chunks != layout.first_sample.size())
        return changed(0);
    if (!second)
        layout = {};

    const unsigned long long total = source.progress_total();
    const auto advance_to = [&](unsigned long long done) {
        if (frame.steps != nullptr)
            frame.steps->advance(done, total);
    };
    advance_to(0);
    const unsigned threads = scan_threads(frame.scan);
    std::vector<Slot> slots(scan_slots(threads), Slot{pass.blank(), {}, 0});
    std::size_t lines_before = 0;  // file lines of the chunks collected
    JobStatus status = JobStatus::ok();

    const auto work = [&](std::size_t i, Slot& slot, WorkerScratch& scratch) {
        pass.begin(slot.product);
        slot.samples = 0;
        slot.read = source.read_chunk(i, scratch.source, [&](const SampleRecord& record) {
            std::string fault = pass.visit(i, slot.samples, record, slot.product, scratch.own);
            if (fault.empty())
                ++slot.samples;
            return fault;
        });
        pass.end(i, slot.product);
    };
    const auto collect = [&](std::size_t i, Slot& slot) {
        if (slot.read.read_failed) {
            status = JobStatus::cannot_read(file, "reading the " + kind + " failed");
            return false;
        }
        if (!slot.read.fault.empty()) {
            const std::size_t line =
                slot.read.fault_line == 0 ? 0 : lines_before + slot.read.fault_line;
            status = second ? changed(line) : JobStatus::malformed(file, slot.read.fault, line);
            return false;
        }
        if (second) {
            const std::uint64_t next = i + 1 < chunks ? layout.first_sample[i + 1] : layout.samples;
            if (slot.samples != next - layout.first_sample[i]) {
                status = changed(0);
                return false;
            }
        } else {
            layout.first_sample.push_back(layout.samples);
        }
        status = pass.collect(i, slot.product);
        if (!status.succeeded())
            return false;
        if (!second)
            layout.samples += slot.samples;
        lines_before += slot.read.lines;
        // Every chunk boundary passes here, in sample order.
        advance_to(source.progress_after(i));
        if (frame.steps != nullptr && frame.steps->cancel_requested()) {
            status = JobStatus::cancelled({});
            return false;
        }
        return true;
    };
    if (!run_chunk_pipeline<WorkerScratch>(chunks, threads, slots, work, collect))
        return status;
    advance_to(total);
    return JobStatus::ok();
}

}  // namespace brenn
