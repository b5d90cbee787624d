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

void WriterThread::write(std::span<const std::string_view> pieces) {
    if (!thread_.joinable()) {
        to_.write_pieces(pieces);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !has_pieces_; });
    pieces_ = pieces;
    has_pieces_ = true;
    lock.unlock();
    changed_.notify_all();
}

void WriterThread::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !has_pieces_; });
}

void WriterThread::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return has_pieces_ || stop_; });
        if (!has_pieces_)
            return;
        const std::span<const std::string_view> pieces = pieces_;
        lock.unlock();
        to_.write_pieces(pieces);
        lock.lock();
        has_pieces_ = false;
        changed_.notify_all();
    }
}

}  // namespace brenn
