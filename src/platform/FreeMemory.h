#pragma once
// Hands memory the program has freed back to the system. The C library keeps freed small
// blocks for reuse, so after a large table goes (a closed window's grid) the process would
// otherwise stay as large as it was at its peak.
namespace platform {

void ReturnFreeMemory();

} // namespace platform
