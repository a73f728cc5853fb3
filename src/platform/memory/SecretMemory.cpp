#include "platform/memory/SecretMemory.h"

#include <sys/prctl.h>

#include <atomic>
#include <cstring>

namespace platform::SecretMemory {

namespace {
std::atomic<bool> decryptedRows{false};
}

void KeepOutOfDumps()
{
    // Marked before the dump is closed: a row decrypted once the mark is seen never reaches a file.
    decryptedRows.store(true);
    KeepPasswordOutOfDumps();
}

void KeepPasswordOutOfDumps() { ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

bool MayHoldDecryptedRows() { return decryptedRows.load(); }

bool Dumpable() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0; }

// explicit_bzero is not dropped as a dead store, as a memset before a free may be.
void Wipe(QString &text)
{
    if (text.isDetached() && !text.isEmpty())
        ::explicit_bzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
    text.squeeze();
}

void Wipe(QByteArray &bytes)
{
    if (bytes.isDetached() && !bytes.isEmpty())
        ::explicit_bzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
    bytes.squeeze();
}

} // namespace platform::SecretMemory
