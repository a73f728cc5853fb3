#pragma once
// Keeping an encryption key and the rows it decrypts out of places other programs read: once
// a key was typed or an encrypted file opened, the process is no longer dumpable (no core file,
// no ptrace attach by the same user, /proc/<pid>/mem closed), for the rest of its run, since
// freed memory may still hold decrypted pages; nor may its rows reach a disk from then on. A
// server's password keeps the process out of dumps as well, but is no reason to keep rows off
// the disk: the rows a server sends are as plain as a plain file's. And the copies of a key the
// program makes on its way to the library are overwritten before their memory goes back.
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform::SecretMemory {

// Marks the process not dumpable (prctl PR_SET_DUMPABLE 0) for an encryption key and the rows
// it decrypts; for good.
void KeepOutOfDumps();
// Marks the process not dumpable for a server's password alone; for good.
void KeepPasswordOutOfDumps();
// Whether the process may hold rows decrypted from an encrypted file (KeepOutOfDumps was
// called): such rows must never be written to a file of the process's own.
bool MayHoldDecryptedRows();
// Whether the system would write a core file of this process or let another attach to it.
bool Dumpable();

// Overwrites the characters (bytes) with zeros where this is their only holder, then empties
// it. A buffer shared with another string is only let go: the other still needs it. Then
// scrubs what the secret's way through code of others left behind (ScrubDeadStack).
void Wipe(QString &text);
void Wipe(QByteArray &bytes);

// Clears what a secret leaves behind in code the program does not own, on the calling thread:
// the vector registers, through which the string routines of Qt and the C library move text
// (Qt's string comparison leaves a 48-byte key whole in three of them, and the next lazily
// bound call, or a signal, saves them onto the stack), and the dead stack below the caller,
// where such routines keep their local buffers. Call it once a secret has passed through them
// on a thread that wipes no copy of its own.
void ScrubDeadStack();

} // namespace platform::SecretMemory
