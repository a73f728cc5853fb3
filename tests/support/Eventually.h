#pragma once
// Waits, without an event loop, until a condition holds that another thread of the process
// brings about (a watcher letting memory go, a block handed back): true when it held within the
// bound, false when the bound passed first.
#include <chrono>
#include <functional>
#include <thread>

inline bool eventually(const std::function<bool()> &holds, std::chrono::milliseconds bound = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
