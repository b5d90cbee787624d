#pragma once

// Blocks of a genotype file that the workers of a pass read from, each loaded once and shared.
// The workers take consecutive chunks of samples, and a block holds many chunks: without
// sharing, every worker would read every block itself, each read costing one system call per
// SNP. At a block's end one worker may still read the old block while another needs the next,
// so `capacity` blocks are kept: a block loaded anew pushes out the kept block of lowest
// index (the pass reads forward, so that is the one it asked for longest ago), and a block
// dropped from here lives on until its last reader lets go of it. The next block can be read
// ahead on a thread of its own while the workers read the current one. Memory: `capacity`
// blocks, one more per worker at most, and the memory of up to `capacity` dropped blocks,
// kept for the next loads to reuse.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brenn {

// The memory of one block, kept from load to load. It is taken in huge pages where the system
// offers them: every fresh page costs a page fault, and a block of several MiB in small pages
// costs thousands of them.
class BlockBuffer {
  public:
    BlockBuffer() = default;
    ~BlockBuffer();
    BlockBuffer(const BlockBuffer&) = delete;
    BlockBuffer& operator=(const BlockBuffer&) = delete;

    unsigned char* data() { return data_; }
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Makes room for `bytes` bytes; what the buffer held is lost when it has to grow. False
    // when there is no memory for it.
    bool resize(std::size_t bytes);

  private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class SharedBlocks {
  public:
    using Block = std::shared_ptr<const BlockBuffer>;
    // Fills `to` with block `index`; false when the file cannot be read.
    using Load = std::function<bool(std::size_t index, BlockBuffer& to)>;

    explicit SharedBlocks(std::size_t capacity = 2);
    // Waits for a block being read ahead.
    ~SharedBlocks();
    SharedBlocks(const SharedBlocks&) = delete;
    SharedBlocks& operator=(const SharedBlocks&) = delete;

    // Block `index`, loaded by the calling thread unless another has loaded it or is loading
    // it (then the call waits for it); null when loading failed.
    Block get(std::size_t index, const Load& load);

    // Block `index` of `count` blocks (see get), with the block after it read ahead on a
    // thread of its own unless it is here or being read: the workers otherwise wait at each new
    // block while one of them reads it.
    Block get_reading_ahead(std::size_t index, std::size_t count, const Load& load);

    // Forgets every block, once a block being read ahead is read (the file is read anew, or
    // closed: nothing reads it any more once this returns).
    void clear();

  private:
    using Buffer = std::shared_ptr<BlockBuffer>;
    struct Entry {
        std::size_t index;
        Buffer block;  // null while loading
        bool loading;
    };

    // Memory of blocks no one reads any more, which the next loads reuse. A block's memory
    // comes here from the deleter of its Buffer, when the last of the table and the readers
    // lets go of it: the lock that hands it on orders every read of the old block before the
    // next load writes it (a look at use_count() would not), and readers may outlive the table.
    struct Spares {
        std::mutex mutex;
        std::vector<std::unique_ptr<BlockBuffer>> buffers;
        std::size_t capacity = 0;
    };
    struct ReturnToSpares {
        std::shared_ptr<Spares> spares;
        void operator()(BlockBuffer* buffer) const;
    };

    // Under the lock: a new entry for `index`, being loaded, and the memory to load it into.
    Buffer claim(std::size_t index);
    // Under the lock: the load of `index` into `block` is over.
    void finish(std::size_t index, Buffer block, bool ok);
    void read_ahead(std::size_t index, const Load& load);
    void read_ahead_loop();

    std::size_t capacity_;
    std::shared_ptr<Spares> spares_;
    std::mutex mutex_;
    std::condition_variable loaded_;
    std::vector<Entry> entries_;
    // The thread that reads ahead, started with the first request, and what it is asked to do.
    std::thread ahead_;
    std::condition_variable ahead_changed_;
    bool ahead_pending_ = false;
    bool ahead_busy_ = false;
    bool ahead_stop_ = false;
    std::size_t ahead_index_ = 0;
    Load ahead_load_;
};

}  // namespace brenn
