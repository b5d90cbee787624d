// The blocks the workers of a pass share: from many threads at once each block is loaded once
// and every reader gets its bytes; the kept blocks, the blocks dropped while still read, the
// block read ahead, clear(), and loads that fail. Threads start together at a latch and never
// sleep: every check holds whatever order the threads run in.

#include "common/shared_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <latch>
#include <thread>
#include <vector>

using brenn::BlockBuffer;
using brenn::SharedBlocks;

namespace {

// Block `index` of a made-up file: a size and bytes of its own.
std::size_t block_size(std::size_t index) {
    return 1000 + 37 * index;
}

unsigned char block_byte(std::size_t index, std::size_t at) {
    return static_cast<unsigned char>(index * 131 + at * 7 + 1);
}

bool fill_block(std::size_t index, BlockBuffer& to) {
    if (!to.resize(block_size(index)))
        return false;
    for (std::size_t at = 0; at < to.size(); ++at)
        to.data()[at] = block_byte(index, at);
    return true;
}

bool holds_block(const SharedBlocks::Block& block, std::size_t index) {
    if (block == nullptr || block->size() != block_size(index))
        return false;
    for (std::size_t at = 0; at < block->size(); ++at)
        if (block->data()[at] != block_byte(index, at))
            return false;
    return true;
}

// A file of up to 16 blocks that counts how often each is loaded and can fail some loads.
struct CountingFile {
    std::array<std::atomic<int>, 16> loads{};
    // Loads of a block that fail: the first `fail_first` ones, or all of block `always_fails`.
    int fail_first = 0;
    std::size_t always_fails = 99;

    SharedBlocks::Load load() {
        return [this](std::size_t index, BlockBuffer& to) {
            const int n = ++loads[index];
            if (index == always_fails || n <= fail_first)
                return false;
            return fill_block(index, to);
        };
    }
};

// Runs `body(t)` on `threads` threads that start together.
template <class Body>
void run_together(int threads, Body body) {
    std::latch start(threads);
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            start.arrive_and_wait();
            body(t);
        });
    for (std::thread& thread : pool)
        thread.join();
}

TEST(SharedBlocks, ThreadsAskingForTheSameAndOtherBlocksGetTheirBytesEachLoadedOnce) {
    constexpr std::size_t kBlocks = 5;
    SharedBlocks blocks(kBlocks);  // room for all: nothing is dropped, so nothing is reloaded
    CountingFile file;
    const SharedBlocks::Load load = file.load();
    std::atomic<int> wrong{0};
    run_together(8, [&](int t) {
        // Every thread asks for every block, from its own start, several times over.
        for (std::size_t k = 0; k < 3 * kBlocks; ++k) {
            const std::size_t index = (static_cast<std::size_t>(t) + k) % kBlocks;
            if (!holds_block(blocks.get(index, load), index))
                ++wrong;
        }
    });
    EXPECT_EQ(wrong, 0);
    for (std::size_t index = 0; index < kBlocks; ++index)
        EXPECT_EQ(file.loads[index], 1) << "block " << index;
}

// A pass as the genotype sources run it: workers take chunks in turn, four to a block, and
// read ahead; with room for only two blocks, every chunk still sees its block's bytes, and
// nothing past the last block is read.
TEST(SharedBlocks, WorkersReadingAheadThroughAFileSeeEveryBlockRight) {
    constexpr std::size_t kBlocks = 7, kChunksPerBlock = 4;
    SharedBlocks blocks(2);
    CountingFile file;
    const SharedBlocks::Load load = file.load();
    std::atomic<std::size_t> next_chunk{0};
    std::atomic<int> wrong{0};
    run_together(6, [&](int) {
        for (std::size_t chunk = next_chunk++; chunk < kBlocks * kChunksPerBlock;
             chunk = next_chunk++) {
            const std::size_t index = chunk / kChunksPerBlock;
            if (!holds_block(blocks.get_reading_ahead(index, kBlocks, load), index))
                ++wrong;
        }
    });
    blocks.clear();  // the read-ahead is over once this returns
    EXPECT_EQ(wrong, 0);
    for (std::size_t index = 0; index < kBlocks; ++index)
        EXPECT_GE(file.loads[index], 1) << "block " << index;
    for (std::size_t index = kBlocks; index < file.loads.size(); ++index)
        EXPECT_EQ(file.loads[index], 0) << "block " << index << " is past the end";
}

// `capacity` blocks are kept, and a block loaded anew pushes out the one of lowest index; a
// block dropped while a reader holds it keeps its bytes until the reader lets go, however many
// loads reuse the memory of dropped blocks no one reads.
TEST(SharedBlocks, KeepsTheLastBlocksAndADroppedBlockLivesOnWhileRead) {
    SharedBlocks blocks(2);
    CountingFile file;
    const SharedBlocks::Load load = file.load();
    const SharedBlocks::Block held = blocks.get(0, load);
    ASSERT_TRUE(holds_block(held, 0));
    for (std::size_t index = 1; index <= 6; ++index)  // drops 0, then one block per load
        ASSERT_TRUE(holds_block(blocks.get(index, load), index));
    EXPECT_TRUE(holds_block(held, 0));
    for (std::size_t index = 0; index <= 6; ++index)
        EXPECT_EQ(file.loads[index], 1) << "block " << index;

    // 5 and 6 are kept; 4 loads anew and pushes out 5, not 6.
    EXPECT_TRUE(holds_block(blocks.get(5, load), 5));
    EXPECT_TRUE(holds_block(blocks.get(6, load), 6));
    EXPECT_TRUE(holds_block(blocks.get(4, load), 4));
    EXPECT_TRUE(holds_block(blocks.get(6, load), 6));
    EXPECT_TRUE(holds_block(blocks.get(5, load), 5));
    const std::array<int, 7> loads = {1, 1, 1, 1, 2, 2, 1};
    for (std::size_t index = 0; index < loads.size(); ++index)
        EXPECT_EQ(file.loads[index], loads[index]) << "block " << index;
}

// clear() forgets every block (the file is read anew), and blocks still held stay readable.
TEST(SharedBlocks, ClearForgetsEveryBlockButNotWhatIsHeld) {
    SharedBlocks blocks(3);
    CountingFile file;
    const SharedBlocks::Load load = file.load();
    const SharedBlocks::Block held = blocks.get(0, load);
    ASSERT_TRUE(holds_block(blocks.get(1, load), 1));
    blocks.clear();
    for (std::size_t index = 2; index <= 4; ++index)  // may reuse the memory of block 1
        ASSERT_TRUE(holds_block(blocks.get(index, load), index));
    EXPECT_TRUE(holds_block(held, 0));
    EXPECT_TRUE(holds_block(blocks.get(1, load), 1));
    EXPECT_EQ(file.loads[0], 1);
    EXPECT_EQ(file.loads[1], 2);
}

// The block after the one asked for is read on a thread of its own; a reader that asks for
// it while it is being read waits for it rather than read it again.
TEST(SharedBlocks, TheNextBlockIsReadAheadOnAThreadOfItsOwn) {
    SharedBlocks blocks(2);
    std::latch ahead_loading(1), release(1);
    std::atomic<int> loads_of_1{0};
    std::thread::id loaded_by;
    const SharedBlocks::Load load = [&](std::size_t index, BlockBuffer& to) {
        if (index == 1) {
            ++loads_of_1;
            loaded_by = std::this_thread::get_id();
            ahead_loading.count_down();
            release.wait();
        }
        return fill_block(index, to);
    };
    ASSERT_TRUE(holds_block(blocks.get_reading_ahead(0, 3, load), 0));
    ahead_loading.wait();  // block 1 is being read, and not by this thread
    EXPECT_NE(loaded_by, std::this_thread::get_id());
    SharedBlocks::Block block;
    std::thread reader([&] { block = blocks.get(1, load); });
    release.count_down();
    reader.join();
    EXPECT_TRUE(holds_block(block, 1));
    EXPECT_EQ(loads_of_1, 1);
}

// Once clear() returns nothing reads the file any more (its owner then closes it): a block
// asked to be read ahead is either read before clear() returns or not at all.
TEST(SharedBlocks, NothingIsReadAheadOnceClearReturns) {
    std::atomic<int> late{0};
    for (int round = 0; round < 200; ++round) {
        SharedBlocks blocks(2);
        std::atomic<bool> cleared{false};
        const SharedBlocks::Load load = [&](std::size_t index, BlockBuffer& to) {
            const bool ahead = index == 1;
            if (ahead && cleared)
                ++late;
            const bool ok = fill_block(index, to);
            if (ahead && cleared)
                ++late;
            return ok;
        };
        ASSERT_TRUE(holds_block(blocks.get_reading_ahead(0, 2, load), 0));
        blocks.clear();
        cleared = true;
        ASSERT_TRUE(holds_block(blocks.get(0, load), 0));  // the file reads anew
        cleared = false;
    }
    EXPECT_EQ(late, 0);
}

// clear() waits for a block being read ahead: the read-ahead below is held until clear() has
// been called, and then writes a MiB, which it has finished when clear() returns.
TEST(SharedBlocks, ClearWaitsForABlockBeingReadAhead) {
    SharedBlocks blocks(2);
    std::latch ahead_loading(1), clearing(1);
    std::atomic<bool> cleared{false}, finished_before{false};
    const SharedBlocks::Load load = [&](std::size_t index, BlockBuffer& to) {
        if (index != 1)
            return fill_block(index, to);
        ahead_loading.count_down();
        clearing.wait();
        if (!to.resize(std::size_t{1} << 20))
            return false;
        for (std::size_t at = 0; at < to.size(); ++at)
            to.data()[at] = static_cast<unsigned char>(at);
        finished_before = !cleared;
        return true;
    };
    ASSERT_TRUE(holds_block(blocks.get_reading_ahead(0, 2, load), 0));
    ahead_loading.wait();
    clearing.count_down();
    blocks.clear();
    cleared = true;
    EXPECT_TRUE(finished_before);
}

// A block that cannot be read: every thread that asks for it gets null, waiters included
// (each tries the load again and fails the same way; none waits forever), the other blocks
// are not disturbed, and the failure is not kept: once the file reads, the block loads.
TEST(SharedBlocks, ALoadThatFailsReachesEveryReader) {
    SharedBlocks blocks(4);
    CountingFile file;
    file.always_fails = 2;
    const SharedBlocks::Load load = file.load();
    std::atomic<int> nulls{0}, wrong{0};
    run_together(8, [&](int t) {
        if (blocks.get(2, load) == nullptr)
            ++nulls;
        const std::size_t other = t % 2 == 0 ? 1 : 3;
        if (!holds_block(blocks.get(other, load), other))
            ++wrong;
    });
    EXPECT_EQ(nulls, 8);
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(file.loads[2], 1);
    EXPECT_LE(file.loads[2], 8);
    file.always_fails = 99;
    EXPECT_TRUE(holds_block(blocks.get(2, load), 2));
}

// A load that fails once: its reader gets null, the next reader (a waiter or a later one)
// loads the block again, and everyone else gets that.
TEST(SharedBlocks, AfterAFailedLoadTheNextReaderLoadsTheBlock) {
    SharedBlocks blocks(2);
    CountingFile file;
    file.fail_first = 1;
    const SharedBlocks::Load load = file.load();
    std::atomic<int> nulls{0}, right{0};
    run_together(8, [&](int) {
        const SharedBlocks::Block block = blocks.get(0, load);
        if (block == nullptr)
            ++nulls;
        else if (holds_block(block, 0))
            ++right;
    });
    EXPECT_EQ(nulls, 1);
    EXPECT_EQ(right, 7);
    EXPECT_EQ(file.loads[0], 2);
}

// A read-ahead that fails is no failure: the worker that asks for the block reads it itself.
TEST(SharedBlocks, AFailedReadAheadLeavesTheBlockToItsReader) {
    SharedBlocks blocks(2);
    std::latch ahead_failing(1);
    std::atomic<int> loads_of_1{0};
    const SharedBlocks::Load load = [&](std::size_t index, BlockBuffer& to) {
        if (index == 1 && ++loads_of_1 == 1) {
            ahead_failing.count_down();
            return false;
        }
        return fill_block(index, to);
    };
    ASSERT_TRUE(holds_block(blocks.get_reading_ahead(0, 2, load), 0));
    ahead_failing.wait();
    EXPECT_TRUE(holds_block(blocks.get(1, load), 1));
    EXPECT_EQ(loads_of_1, 2);
}

}  // namespace
