#include "core/FacadeLock.h"

#include "core/DatabaseWindow.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/UiThread.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/ui/UI.h"

#include <sqlite3.h>

#include <chrono>
#include <unordered_map>
#include <utility>

using platform::Database;

namespace {

// The outcome of one thread's last operation through a facade, and the handle it ran on.
struct Recorded {
    std::weak_ptr<Database> handle;
    int64_t code = 0;
    QString message;
    int64_t changes = 0;
};

// Per thread: facade serial -> that thread's last outcome on it.
thread_local std::unordered_map<uint64_t, Recorded> lastOutcomes;
std::atomic<uint64_t> nextSerial{1};

// Tells the calling thread apart from the others by an address of its own.
const void *thisThread()
{
    thread_local const char tag = 0;
    return &tag;
}

// This thread's last outcome through the facade, when it ran on the given handle.
const Recorded *lastOutcomeOn(uint64_t serial, const std::shared_ptr<Database> &handle)
{
    const auto found = lastOutcomes.find(serial);
    if (found == lastOutcomes.end() || found->second.handle.lock() != handle)
        return nullptr;
    return &found->second;
}

} // namespace

FacadeLock::FacadeLock() : serial_(nextSerial++) {}

QString FacadeLock::busyMessage()
{
    return QStringLiteral("The database is busy: a query is still running. Try again when it has finished.");
}

bool FacadeLock::acquire(Lock &lock)
{
    lock = Lock(mutex_, std::defer_lock);
    if (!isUiThread()) {
        lock.lock();
        return true;
    }
    if (!lockOnUiThread(lock)) {
        turnAway();
        return false;
    }
    busyTold_ = false;
    return true;
}

bool FacadeLock::lockOnUiThread(Lock &lock)
{
    if (longQueries_.load() == 0) {
        lock.lock();
        return true;
    }
    // A moment's wait covers a query that is just ending; a longer one would stall the window.
    return lock.try_lock_for(std::chrono::milliseconds(30));
}

void FacadeLock::turnAway()
{
    if (auto handle = activeHandle())
        capture(handle, SQLITE_BUSY, busyMessage());
    if (!busyTold_) {
        busyTold_ = true;
        platform::ui().MsgBox(busyMessage());
    }
}

bool FacadeLock::refusedWhileQueryRuns()
{
    if (!isUiThread() || longQueries_.load() == 0)
        return false;
    turnAway();
    return true;
}

DatabaseWindow &FacadeLock::window() const
{
    DatabaseWindow *owner = parentwindow.data();
    if (!owner)
        throw platform::NilObjectException();
    return *owner;
}

// The server connection of a server window, else the local database; never the other one.
std::shared_ptr<Database> FacadeLock::activeHandle() const
{
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer)
        return owner.myServerdb;
    return owner.myrealdb;
}

void FacadeLock::capture(const std::shared_ptr<Database> &handle)
{
    capture(handle, handle->ErrorCode(), handle->ErrorMessage());
    if (auto *file = dynamic_cast<platform::SQLiteDatabase *>(handle.get())) {
        lastOutcomes[serial_].changes = file->Changes();
        if (Outcome *handed = handedTo())
            handed->changes = lastOutcomes[serial_].changes;
    }
}

QString FacadeLock::Outcome::failure() const
{
    if (code == 0)
        return QString();
    return message.isEmpty() ? QStringLiteral("Error %1").arg(code) : message;
}

// The outcome is handed only while the lock is held, so no other thread's operation writes it;
// an operation turned away before the lock hands the busy outcome.
void FacadeLock::handingTo(Outcome &outcome, const std::function<void()> &operation)
{
    Lock lock;
    if (!acquire(lock)) {
        outcome = Outcome{SQLITE_BUSY, busyMessage(), 0};
        return;
    }
    outcome = Outcome{};
    Outcome *const outer = std::exchange(handTo_, &outcome);
    const void *const outerThread = handingThread_.exchange(thisThread());
    const auto restore = [&] {
        handTo_ = outer;
        handingThread_.store(outerThread);
    };
    try {
        operation();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

FacadeLock::Outcome *FacadeLock::handedTo() const { return handingThread_.load() == thisThread() ? handTo_ : nullptr; }

void FacadeLock::capture(const std::shared_ptr<Database> &handle, int64_t code, const QString &message)
{
    lastOutcomes[serial_] = Recorded{handle, code, message};
    if (Outcome *handed = handedTo())
        *handed = Outcome{code, message, 0};
}

// The calling thread's own outcome needs no lock; only the handle's own is read under it.
int64_t FacadeLock::errorcode()
{
    auto handle = activeHandle();
    if (!handle)
        return 0;
    if (const Recorded *last = lastOutcomeOn(serial_, handle))
        return last->code;
    Lock lock;
    return acquire(lock) ? handle->ErrorCode() : SQLITE_BUSY;
}

QString FacadeLock::errormessage()
{
    auto handle = activeHandle();
    if (!handle)
        return QString();
    if (const Recorded *last = lastOutcomeOn(serial_, handle))
        return last->message;
    Lock lock;
    return acquire(lock) ? handle->ErrorMessage() : busyMessage();
}

int64_t FacadeLock::changes()
{
    auto handle = activeHandle();
    const Recorded *last = handle ? lastOutcomeOn(serial_, handle) : nullptr;
    return last ? last->changes : 0;
}
