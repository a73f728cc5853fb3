#pragma once
// Work over many rows split into shares, one thread each, up to the machine's cores (at most
// eight): `work(first, last, share)` runs once per share of [0, count), and all have ended when
// forShares returns. Fewer rows than two shares of `shareRows` run on the calling thread. A share's failure is
// raised on the calling thread.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace ParallelShares {

inline size_t sharesFor(size_t count, size_t shareRows)
{
    const size_t cores = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
    return std::max<size_t>(1, std::min(cores, count / shareRows));
}

template <class Work> void forShares(size_t count, size_t shares, Work work)
{
    if (shares <= 1) {
        work(size_t(0), count, size_t(0));
        return;
    }
    // A failure escaping a share's thread would end the program: the first one is raised here
    // instead, once every share has ended.
    std::vector<std::exception_ptr> failures(shares);
    {
        std::vector<std::jthread> workers;
        workers.reserve(shares);
        for (size_t s = 0; s < shares; ++s)
            workers.emplace_back([&work, &failures, count, shares, s] {
                try {
                    work(count * s / shares, count * (s + 1) / shares, s);
                } catch (...) {
                    failures[s] = std::current_exception();
                }
            });
    }
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace ParallelShares
