#pragma once
// Hands memory the program has freed back to the system. The C library keeps freed small
// blocks for reuse, so after a large table goes (a closed window's grid) the process would
// otherwise stay as large as it was at its peak.
namespace platform {

// Makes the C library give back, as it frees, what gathers at the end of each thread's memory
// past a few megabytes. By itself it keeps up to twice the largest block it ever handed back
// (64 MB), and only at the end of a thread's memory does it keep it for good: the rows of a
// table built on a load's thread would stay with the process. Call before freeing much; once
// is enough, more calls cost nothing.
void KeepLittleFreeMemory();
void ReturnFreeMemory();

} // namespace platform
