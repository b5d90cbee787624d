#pragma once

// The lines of a VCF text file, read by htslib on a thread of their own, ahead of the decoder.
//
// Reading a bgzipped VCF is two jobs of about the same size: htslib inflates the blocks and
// cuts the lines (hts_getline), and the decoder reads each line's calls. On a thread of its own
// the first runs beside the second instead of before it, which nearly halves the time to
// decode on two cores. The lines come in batches of about a megabyte, so that the two threads
// meet once per batch and not once per line; two batches are filled while a third is decoded.
//
// Cost: one more copy of the text (cheap beside reading it) and three batches of memory (three
// lines when one line is longer than a batch). With `threaded` false, or when no thread can be
// started, every line is read on the calling thread when it is asked for, through the same
// function. Either way the lines, their numbers (htslib's count, header included) and the
// end (or the read error) are those that hts_getline gives one after the other.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <htslib/hts.h>

namespace brenn {

// How far into the file `fp` reading has come, in the file's own bytes (compressed or not).
std::uint64_t vcf_file_offset(htsFile* fp);

class VcfLinesAhead {
  public:
    // Reads `fp` from the line after the header; the caller keeps it open and leaves it to
    // this reader until the reader is destroyed.
    VcfLinesAhead(htsFile* fp, bool threaded);
    ~VcfLinesAhead();  // stops the thread, if any, when the decoder stops early
    VcfLinesAhead(const VcfLinesAhead&) = delete;
    VcfLinesAhead& operator=(const VcfLinesAhead&) = delete;

    // The next line (without its newline, a NUL after it) and its number, or false at the end
    // of the lines; `end_status` then says how they ended (-1 the end of the file, below -1 a
    // read error) and `number` is the number the failed read had.
    bool next(std::string_view& line, std::size_t& number, int& end_status);

    // How far into the file (in its own bytes, compressed or not) the lines handed out so far
    // reach, for progress.
    std::uint64_t file_offset() const;

  private:
    struct Batch {
        std::string text;               // the lines, each followed by a NUL
        std::vector<std::size_t> ends;  // where each line ends in `text` (at its NUL)
        std::size_t first_number = 0;   // the number of its first line
        int end_status = 0;             // 0: more lines follow this batch
        std::uint64_t file_offset = 0;  // how far into the file reading had come after it
    };

    void fill(Batch& batch);
    void read_ahead();

    htsFile* fp_;
    std::vector<Batch> batches_;
    std::size_t reading_ = 0;  // the batch the decoder is in, once it has one
    std::size_t line_ = 0;     // the next line of that batch
    bool have_batch_ = false;
    // Between the threads: batches are filled in turn, [decoded_, filled_) are full.
    std::mutex mutex_;
    std::condition_variable batch_filled_;
    std::condition_variable batch_freed_;
    std::size_t filled_ = 0;   // batches filled so far
    std::size_t decoded_ = 0;  // batches handed back so far
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace brenn
