#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace brenn {

// How the PLINK job reads the PED file: in chunks of whole lines (see LineChunkFile), parsed
// on `threads` worker threads at once (0: one per processor core). A file of one chunk is
// read on the calling thread alone. The defaults suit files of any size; tests set small
// chunks to run the parallel path on small files.
struct PedScanSettings {
    std::size_t chunk_bytes = std::size_t{1} << 20;
    unsigned threads = 0;
};

// The worker threads a pass over the PED file uses. Beyond a few the pass waits on memory and
// on the one thread that writes the records, while every thread adds its chunks to memory.
constexpr unsigned kMostScanThreads = 8;
inline unsigned ped_scan_threads(const PedScanSettings& scan) {
    const unsigned wanted = scan.threads != 0 ? scan.threads : std::thread::hardware_concurrency();
    return std::clamp(wanted, 1u, kMostScanThreads);
}

// Chunks whose results may wait at a time: a few per thread, so that a slow chunk does not
// hold up the others at once, and memory stays a few chunks per thread.
inline std::size_t ped_scan_slots(unsigned threads) {
    return std::size_t{2} * threads;
}

// Where the lines of each chunk of the PED file stand, as the first pass found them. The
// second pass cuts the unchanged file the same way and so knows the PED line index (blank
// lines not counted) each chunk starts with, which the inferred males are listed by.
struct PedChunkLayout {
    std::size_t chunk_bytes = 0;
    unsigned long long file_size = 0;
    std::vector<std::uint64_t> first_ped_line;  // one per chunk
};

}  // namespace brenn
