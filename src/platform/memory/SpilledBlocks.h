#pragma once
// Large blocks for a big table's packed rows whose pages live in a file of the process's own (an
// unnamed file on a disk, gone with the process: RowFileFolder), not in its private memory. A
// row written once is never written again, so once its pages are in the system's file cache the
// process needs no page of its own for it: a watcher lets the blocks' pages go from the process
// whenever more than a few megabytes of them have been touched (it looks when blocks are taken and
// when rows are read in bulk, Touched), and a row read later (scrolled
// to, searched, sorted, copied) comes back from the file cache at the cost of a page fault. The
// system keeps those pages while memory is free and writes them to the file and drops them when
// it runs short, as it does for the database file itself; the program then holds about its rows'
// handles and the pages near the screen, not its rows.
//
// No block comes from here when no folder for the file is on a disk (tmpfs: nothing would be
// saved), the disk has no room for the block beside the room it keeps for other programs
// (DiskReserve; the block is reserved whole when taken, so a page written later never finds the
// disk full), or the process may hold decrypted rows (SecretMemory: an encrypted
// file's rows must not reach a disk in plain form; a server's password, which keeps the process
// out of dumps too, is not in the rows and keeps them in memory no more than a plain file's).
// The caller then takes memory of its own.
// Any thread.
#include <cstddef>

namespace platform::SpilledBlocks {

// A block of BlockPool::kBlockBytes aligned to its size, zeroed, or nullptr when none can be had
// (the caller falls back to BlockPool::Take). Charged to the memory budget as a pool block is.
void *Take();
// Hands a block from Take back: its pages and its room in the file go at once.
void Give(void *block);
// Lets the pages of `bytes` from `from`, within one block, go from the process now: a pass over
// many rows lets go of what it has read, so that it never holds more than the little it is
// reading. Nothing for an address in no block in use.
void LetGo(const void *from, size_t bytes);
// Tells the watcher that rows were read in bulk: it looks at once whether their pages grew.
void Touched();
// Lets every block's pages go from the process now (what the watcher does when they grow).
void Cool();
// How many blocks are in use.
size_t LiveBlocks();

} // namespace platform::SpilledBlocks
