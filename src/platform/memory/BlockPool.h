#pragma once
// Large blocks of memory for bulk data (a big table's rows), taken straight from the system in
// the size of one large page and asked to be backed by large pages: first touching a million
// rows' worth of fresh memory then faults once per 2 MB instead of once per 4 KB, which on a
// large load cost more than reading the rows. Blocks given back are kept for the next load
// (touched memory is cheap to reuse), up to an eighth of the machine's memory (none under an
// address-space limit, where their address space is what the rest of the program needs), and the system
// may reclaim their pages when it runs short; while a closing window asks for memory back
// (platform::GiveBackFreedMemory) they go back to the system at once.
// Any thread.
#include <cstddef>

namespace platform::BlockPool {

constexpr size_t kBlockBytes = size_t(2) * 1024 * 1024;

// A block of kBlockBytes aligned to its size; throws std::bad_alloc when the system has none.
void *Take();
// Hands a block from Take back.
void Give(void *block);
// Returns every kept block to the system.
void Empty();
// How many blocks are kept for reuse.
size_t KeptBlocks();

} // namespace platform::BlockPool
