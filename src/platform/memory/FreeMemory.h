#pragma once
// Hands memory the program has freed back to the system. The C library keeps freed small
// blocks for reuse, so after a large table goes (a closed window's grid) the process would
// otherwise stay as large as it was at its peak.
namespace platform {

// Asks for what is freed from now on to go back to the system (a window closes): trims now,
// and until the next ReturnFreeMemory after a large release, memory gathering at the end of a
// thread's share of the C library's memory goes back as it is freed. By itself the library
// keeps up to 64 MB there for good once a large block has come and gone, and the rows of a
// table built on a load's thread end there. Call it before letting go of the rows.
void GiveBackFreedMemory();
// Called on the releasing thread after a large release: trims what the C library holds free
// and returns the block pool's kept blocks, so that however a grid is emptied the program
// shrinks to what it held before the rows came; ends a GiveBackFreedMemory request.
void ReturnFreeMemory();
// True between GiveBackFreedMemory and the ReturnFreeMemory that ends the request.
bool GivingMemoryBack();

} // namespace platform
