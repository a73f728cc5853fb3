#pragma once
// How every call through the database facade runs: under the facade's one lock, turned away on
// the UI thread while a user's query holds the connection, and leaving its outcome for the
// thread that made it. The lowest layer of SuperDatabaseClass (see its header for the rules).
//
// Each operation and the capture of its outcome run under one mutex, and the outcome is kept
// per calling thread, so errorcode/errormessage report the caller's own last operation, not
// one that another thread ran in between.
//
// While a user's query runs on a task (a LongQuery is alive), a call on the UI thread that
// would wait more than a moment for the connection is refused instead: its outcome is
// SQLITE_BUSY with busyMessage(), and the user is told once, so the window never stalls
// behind the query.
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class DatabaseWindow;
namespace platform {
class Database;
} // namespace platform

class FacadeLock {
public:
    FacadeLock();
    FacadeLock(const FacadeLock &) = delete;
    FacadeLock &operator=(const FacadeLock &) = delete;

    // The window that owns the facade, set by the window right after creating it. Every
    // operation raises NilObjectException while it is unset (or the window is gone). The
    // facade reports the transactions it opens through the window's transaction events.
    QPointer<DatabaseWindow> parentwindow;

    // What one operation did, handed back to its caller: a task's chain of statements passes
    // each outcome on instead of asking errorcode() after it.
    struct Outcome {
        int64_t code = 0;
        QString message;
        int64_t changes = 0; // rows a local INSERT, UPDATE or DELETE changed
        bool failed() const { return code != 0; }
        // The message, or the code when the handle gave none.
        QString failure() const;
    };
    // The outcome of the calling thread's last operation on the active handle (0 / "" with
    // no active handle).
    int64_t errorcode();
    QString errormessage();
    // Rows the INSERT, UPDATE and DELETE statements of the calling thread's last operation
    // changed on the local file; 0 on a server connection, which does not say.
    int64_t changes();

    // Marks a user's query as running on the facade for its lifetime (see the header comment).
    class LongQuery {
    public:
        explicit LongQuery(FacadeLock &db) : db_(db) { ++db_.longQueries_; }
        ~LongQuery() { --db_.longQueries_; }
        LongQuery(const LongQuery &) = delete;
        LongQuery &operator=(const LongQuery &) = delete;

    private:
        FacadeLock &db_;
    };
    // Holds the connection for a task's whole multi-statement change, so that no statement
    // of the UI thread runs between the task's (inside its savepoint); the UI thread is turned
    // away at once meanwhile, as while a user's query runs. Taken on the task's thread only.
    class Exclusive {
    public:
        explicit Exclusive(FacadeLock &db) : running_(db), lock_(db.mutex_) {}
        Exclusive(const Exclusive &) = delete;
        Exclusive &operator=(const Exclusive &) = delete;

    private:
        LongQuery running_; // counted before the lock is taken, released after it
        std::unique_lock<std::recursive_timed_mutex> lock_;
    };
    static QString busyMessage();
    // On the UI thread while a user's query runs: true, with the busy outcome recorded and the
    // user told (once), for an action that is refused whole rather than started half.
    bool refusedWhileQueryRuns();
    // Whether a user's query or a task's long change holds the connection now.
    bool queryRunning() const { return longQueries_.load() > 0; }

protected:
    using Lock = std::unique_lock<std::recursive_timed_mutex>;

    DatabaseWindow &window() const;
    // Takes the lock, or refuses on the UI thread while a user's query holds it (the busy
    // outcome recorded and the user told); false when refused.
    bool acquire(Lock &lock);
    // The UI thread's lock: untimed while no query runs, else at most a moment's wait.
    bool lockOnUiThread(Lock &lock);
    std::shared_ptr<platform::Database> activeHandle() const;
    void capture(const std::shared_ptr<platform::Database> &handle);
    // Records an outcome of the facade's own (a statement refused before it reached the handle).
    void capture(const std::shared_ptr<platform::Database> &handle, int64_t code, const QString &message);
    // Runs `operation` with the outcomes it captures handed to `outcome` too.
    void handingTo(Outcome &outcome, const std::function<void()> &operation);

    std::recursive_timed_mutex mutex_;

private:
    // Records the busy outcome and tells the user, once until the UI thread gets the lock again.
    void turnAway();
    Outcome *handedTo() const;

    std::atomic<int> longQueries_{0};
    // The user was told the database is busy since the UI thread last got the lock.
    bool busyTold_ = false;
    // Identifies this facade among the per-thread outcomes (addresses may be reused).
    const uint64_t serial_;
    // Where the operation that holds the lock now hands its outcome as well (null: nowhere), and
    // the thread running it: a thread turned away at the lock hands nothing there.
    Outcome *handTo_ = nullptr;
    std::atomic<const void *> handingThread_{nullptr};
};
