/*
 * Keeps a bounded list of names behind one mutex, which each function holds while it touches the
 * list.
 */
#include "platform/ui/NestedWaits.h"

#include <mutex>

namespace platform {

namespace {
struct Noted {
    std::mutex mutex;
    QStringList waits;
};

Noted &noted()
{
    static Noted waits;
    return waits;
}
} // namespace

void noteNestedWait(const QString &what)
{
    std::lock_guard lock(noted().mutex);
    QStringList &waits = noted().waits;
    // With 256 names kept, the oldest goes before the new one is added, so the size stays at 256.
    if (waits.size() >= kKeptNestedWaits)
        waits.removeFirst();
    waits.append(what);
}

QStringList nestedWaits()
{
    std::lock_guard lock(noted().mutex);
    return noted().waits;
}

void clearNestedWaits()
{
    std::lock_guard lock(noted().mutex);
    noted().waits.clear();
}

} // namespace platform
