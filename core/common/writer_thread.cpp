#include "common/writer_thread.h"

#include <system_error>

namespace brenn {

WriterThread::WriterThread(TextWriter& to) : to_(to) {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // Written on the calling thread instead.
    }
}

WriterThread::~WriterThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void WriterThread::write(std::string_view text) {
    if (!thread_.joinable()) {
        to_.write(text);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !has_piece_; });
    piece_ = text;
    has_piece_ = true;
    lock.unlock();
    changed_.notify_all();
}

void WriterThread::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !has_piece_; });
}

void WriterThread::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return has_piece_ || stop_; });
        if (!has_piece_)
            return;
        const std::string_view piece = piece_;
        lock.unlock();
        to_.write(piece);
        lock.lock();
        has_piece_ = false;
        changed_.notify_all();
    }
}

}  // namespace brenn
