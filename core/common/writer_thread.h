#pragma once

// Writes pieces of text to one output file on a thread of its own, so that a job writing two
// large files writes the second while the calling thread writes the first: the system's share
// of writing (copying into the page cache, making its pages) is then spread over two cores.
// One list of pieces at a time; the caller keeps the list and its pieces alive until wait()
// returns. When no thread can be started the pieces are written on the calling thread.

#include <condition_variable>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>

#include "common/text_writer.h"

namespace brenn {

class WriterThread {
  public:
    explicit WriterThread(TextWriter& to);
    ~WriterThread();
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;

    // Starts writing `pieces`, one after the other, once the list before them is written.
    void write(std::span<const std::string_view> pieces);
    // Returns once every piece is written.
    void wait();

  private:
    void run();

    TextWriter& to_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::span<const std::string_view> pieces_;
    bool has_pieces_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace brenn
