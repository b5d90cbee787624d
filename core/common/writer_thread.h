#pragma once

// Writes pieces of text to one output file on a thread of its own, so that a job writing two
// large files writes the second while the calling thread writes the first: the system's share
// of writing (copying into the page cache, making its pages) is then spread over two cores.
// One piece at a time; the caller keeps each piece alive until wait() returns. When no thread
// can be started the pieces are written on the calling thread.

#include <condition_variable>
#include <mutex>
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

    // Starts writing `text` once the piece before it is written.
    void write(std::string_view text);
    // Returns once every piece is written.
    void wait();

  private:
    void run();

    TextWriter& to_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string_view piece_;
    bool has_piece_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace brenn
