#pragma once

// Runs one piece of work on several threads at once, for the loops of the build whose rounds
// share nothing but what each thread reads: each call of fn(t) takes its own share by t.

#include <thread>
#include <vector>

namespace brenn::mjn {

// Runs fn(t) for t in [0, threads) on that many threads (the calling thread takes t = 0) and
// returns when all have finished.
template <class Fn>
void on_threads(unsigned threads, Fn&& fn) {
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back([&fn, t] { fn(t); });
    fn(0);
    for (std::thread& th : pool)
        th.join();
}

}  // namespace brenn::mjn
