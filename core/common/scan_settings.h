#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

namespace brenn {

// How a pass reads its genotype source: in chunks (of whole lines for text, see
// LineChunkFile; of samples for the .bed and VCF copies), worked on `threads` worker threads
// at once (0: one per processor core). A source of one chunk is read on the calling thread
// alone. The defaults suit files of any size; tests set small chunks to run the parallel path
// on small files.
struct ScanSettings {
    std::size_t chunk_bytes = std::size_t{1} << 20;
    unsigned threads = 0;
};

// The worker threads a pass uses. Beyond a few the pass waits on memory and on the file
// system (each worker writes its own chunk's records), while every thread adds its chunks to
// memory.
constexpr unsigned kMostScanThreads = 8;
inline unsigned scan_threads(const ScanSettings& scan) {
    const unsigned wanted = scan.threads != 0 ? scan.threads : std::thread::hardware_concurrency();
    return std::clamp(wanted, 1u, kMostScanThreads);
}

// Chunks whose results may wait at a time: a few per thread, so that a slow chunk does not
// hold up the others at once, and memory stays a few chunks per thread.
inline std::size_t scan_slots(unsigned threads) {
    return std::size_t{2} * threads;
}

}  // namespace brenn
