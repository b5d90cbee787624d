#include "common/shared_blocks.h"

#include <algorithm>
#include <system_error>

#include "common/huge_pages.h"

namespace brenn {

BlockBuffer::~BlockBuffer() {
    free_huge_pages(data_);
}

bool BlockBuffer::resize(std::size_t bytes) {
    if (bytes > capacity_) {
        free_huge_pages(data_);
        capacity_ = 0;
        size_ = 0;
        data_ = static_cast<unsigned char*>(allocate_huge_pages(bytes));
        if (data_ == nullptr)
            return false;
        capacity_ = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    }
    size_ = bytes;
    return true;
}

SharedBlocks::SharedBlocks(std::size_t capacity)
    : capacity_(capacity), spares_(std::make_shared<Spares>()) {
    spares_->capacity = capacity;
}

void SharedBlocks::ReturnToSpares::operator()(BlockBuffer* buffer) const {
    std::unique_ptr<BlockBuffer> owned(buffer);
    std::lock_guard<std::mutex> lock(spares->mutex);
    if (spares->buffers.size() < spares->capacity)
        spares->buffers.push_back(std::move(owned));
}

SharedBlocks::~SharedBlocks() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ahead_stop_ = true;
    }
    ahead_changed_.notify_all();
    if (ahead_.joinable())
        ahead_.join();
}

SharedBlocks::Buffer SharedBlocks::claim(std::size_t index) {
    // Make room: drop the block of lowest index that no one is loading (the pass reads
    // forward: the block it asked for longest ago).
    while (entries_.size() >= capacity_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (!it->loading && (oldest == entries_.end() || it->index < oldest->index))
                oldest = it;
        if (oldest == entries_.end())
            break;
        entries_.erase(oldest);  // its memory goes to the spares once no one reads it
    }
    entries_.push_back({index, nullptr, true});
    std::unique_ptr<BlockBuffer> memory;
    {
        std::lock_guard<std::mutex> lock(spares_->mutex);
        if (!spares_->buffers.empty()) {
            memory = std::move(spares_->buffers.back());
            spares_->buffers.pop_back();
        }
    }
    if (memory == nullptr)
        memory = std::make_unique<BlockBuffer>();
    return Buffer(memory.release(), ReturnToSpares{spares_});
}

void SharedBlocks::finish(std::size_t index, Buffer block, bool ok) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [index](const Entry& e) { return e.index == index; });
    it->loading = false;
    if (ok)
        it->block = std::move(block);
    else
        entries_.erase(it);  // the next reader tries again and fails the same way
    loaded_.notify_all();
}

SharedBlocks::Block SharedBlocks::get(std::size_t index, const Load& load) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto find = [&] {
        return std::find_if(entries_.begin(), entries_.end(),
                            [index](const Entry& e) { return e.index == index; });
    };
    for (auto it = find(); it != entries_.end(); it = find()) {
        if (!it->loading)
            return it->block;
        loaded_.wait(lock);
    }
    Buffer block = claim(index);
    lock.unlock();
    const bool ok = load(index, *block);
    lock.lock();
    finish(index, block, ok);
    return ok ? Block(block) : nullptr;
}

SharedBlocks::Block SharedBlocks::get_reading_ahead(std::size_t index, std::size_t count,
                                                    const Load& load) {
    Block block = get(index, load);
    if (index + 1 < count)
        read_ahead(index + 1, load);
    return block;
}

void SharedBlocks::read_ahead(std::size_t index, const Load& load) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ahead_stop_ || ahead_pending_ || ahead_busy_ ||
        std::any_of(entries_.begin(), entries_.end(),
                    [index](const Entry& e) { return e.index == index; }))
        return;
    if (!ahead_.joinable()) {
        try {
            ahead_ = std::thread([this] { read_ahead_loop(); });
        } catch (const std::system_error&) {
            ahead_stop_ = true;  // the workers read every block themselves
            return;
        }
    }
    ahead_index_ = index;
    ahead_load_ = load;
    ahead_pending_ = true;
    ahead_changed_.notify_all();
}

void SharedBlocks::read_ahead_loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ahead_changed_.wait(lock, [this] { return ahead_pending_ || ahead_stop_; });
        if (ahead_stop_)
            return;
        ahead_pending_ = false;
        const std::size_t index = ahead_index_;
        const Load load = std::move(ahead_load_);
        // A worker may have asked for the block meanwhile and read it itself.
        if (std::any_of(entries_.begin(), entries_.end(),
                        [index](const Entry& e) { return e.index == index; }))
            continue;
        ahead_busy_ = true;
        Buffer block = claim(index);
        lock.unlock();
        const bool ok = load(index, *block);
        lock.lock();
        finish(index, block, ok);
        ahead_busy_ = false;
        ahead_changed_.notify_all();
    }
}

void SharedBlocks::clear() {
    std::unique_lock<std::mutex> lock(mutex_);
    ahead_pending_ = false;
    ahead_changed_.wait(lock, [this] { return !ahead_busy_; });
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.loading; }),
        entries_.end());
}

}  // namespace brenn
