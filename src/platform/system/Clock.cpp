#include "platform/system/Clock.h"

#include <chrono>

namespace platform {

namespace {
using Clock = std::chrono::steady_clock;
// Set when the program is loaded, before main.
const Clock::time_point programStart = Clock::now();

int64_t elapsedMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - programStart).count();
}
} // namespace

int64_t Ticks() { return elapsedMicroseconds() * 60 / 1000000; }

double Microseconds() { return double(elapsedMicroseconds()); }

} // namespace platform
