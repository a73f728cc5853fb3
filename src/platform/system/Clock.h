#pragma once
// The runtime's clocks, both counting from the start of the program on a monotonic clock
// (never going back when the wall clock is changed).
#include <cstdint>

namespace platform {

// Sixtieths of a second.
int64_t Ticks();
// Microseconds, as a double as the runtime gives them.
double Microseconds();

} // namespace platform
