#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace brenn {

// Runs work(i, slot, scratch) for i = 0 .. count-1 on up to `threads` worker threads, and
// collect(i, slot) on the calling thread for each i in ascending order, as soon as the work
// on i is done. Each worker has a Scratch of its own that it reuses from one index to the
// next (its read buffer, say, which then stays in that core's cache). The results wait in `slots`:
// index i uses slots[i % slots.size()], which is handed out again only once i has been collected,
// so at most slots.size() results are held at a time. When collect returns false no further work
// starts, the remaining results are dropped and the call returns false once the running work is
// done. With one thread (or when no thread can be started) everything runs on the calling thread,
// one index after the other, through the same two functions.
template <class Scratch, class Slot, class Work, class Collect>
bool run_chunk_pipeline(std::size_t count, unsigned threads, std::vector<Slot>& slots, Work work,
                        Collect collect) {
    const std::size_t window = slots.size();
    const auto run_here = [&] {
        Scratch scratch{};
        for (std::size_t i = 0; i < count; ++i) {
            work(i, slots[i % window], scratch);
            if (!collect(i, slots[i % window]))
                return false;
        }
        return true;
    };
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    if (threads <= 1 || window < 2)
        return run_here();

    std::mutex mutex;
    std::condition_variable work_wanted;  // a slot came free, or the run ends
    std::condition_variable work_done;
    std::size_t next = 0;       // the next index to hand out
    std::size_t collected = 0;  // indexes below this one are collected
    bool stop = false;
    std::vector<char> ready(window, 0);

    const auto worker = [&] {
        Scratch scratch{};
        for (;;) {
            std::size_t i;
            {
                std::unique_lock<std::mutex> lock(mutex);
                work_wanted.wait(
                    lock, [&] { return stop || next >= count || next < collected + window; });
                if (stop || next >= count)
                    return;
                i = next++;
            }
            work(i, slots[i % window], scratch);
            {
                std::lock_guard<std::mutex> lock(mutex);
                ready[i % window] = 1;
            }
            work_done.notify_one();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) {
        try {
            pool.emplace_back(worker);
        } catch (const std::system_error&) {
            break;  // carry on with the threads there are
        }
    }
    if (pool.empty())
        return run_here();

    bool complete = true;
    for (std::size_t i = 0; i < count; ++i) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            work_done.wait(lock, [&] { return ready[i % window] != 0; });
            ready[i % window] = 0;
        }
        if (!collect(i, slots[i % window])) {
            complete = false;
            break;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            collected = i + 1;
        }
        work_wanted.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    work_wanted.notify_all();
    for (std::thread& t : pool)
        t.join();
    return complete;
}

}  // namespace brenn
