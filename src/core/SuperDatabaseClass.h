#pragma once
// The database facade of one main window. It owns no connection: every call looks at its
// window and forwards to the window's active handle (the server connection while the window
// is connected to a server, else the local database), applying the window's
// implicit-transaction rule on the way. Callers run a statement, then read
// errorcode/errormessage.
//
// Thread use: the window's features call it on the UI thread and from background tasks.
// Each operation and the capture of its outcome run under one mutex, and the outcome is kept
// per calling thread, so errorcode/errormessage report the caller's own last operation, not
// one that another thread ran in between. Beeps, message boxes and toolbar switches requested
// on a task's thread are queued to the UI thread.
//
// While a user's query runs on a task (a LongQuery is alive), a call on the UI thread that
// would wait more than a moment for the connection is refused instead: its outcome is
// SQLITE_BUSY with busyMessage(), and the user is told once, so the window never stalls
// behind the query.
#include "platform/system/FolderItem.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/StatementTraits.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class SQLiteDatabaseClass;
class DatabaseWindow;
struct sqlite3;
namespace platform {
class Database;
class DatabaseRecord;
class RowSink;
} // namespace platform

class SuperDatabaseClass {
public:
    SuperDatabaseClass();
    SuperDatabaseClass(const SuperDatabaseClass &) = delete;
    SuperDatabaseClass &operator=(const SuperDatabaseClass &) = delete;

    // Kept for a server connection's settings; no operation reads or writes them.
    int64_t port = 0;
    QString host;
    QString username;
    QString password;
    // The window that owns the facade, set by the window right after creating it. Every
    // operation raises NilObjectException while it is unset (or the window is gone). The
    // facade reports the transactions it opens through the window's transaction events.
    QPointer<DatabaseWindow> parentwindow;
    // Silences the beep and message box with which insertrecord, commit and rollback report a
    // failure; the caller then reads errorcode/errormessage itself.
    bool SuppressErrors = false;

    // The window's autocommit mode. Writing it also sets the local database's AutoCommit;
    // nothing else changes (no statement, no toolbar, no transaction flag), and it never waits
    // for the connection.
    bool AUTOCOMMIT() const { return mAUTOCOMMIT; }
    void setAUTOCOMMIT(bool value);

    // Null when the window has no active handle, or the query failed (see errorcode).
    platform::RecordSetRef SQLSelect(const QString &statement);
    // The same query with its rows handed to `sink` as they are read (a content load turns
    // them into grid rows at once); the record set returned holds the columns only.
    platform::RecordSetRef SQLSelectEach(const QString &statement, platform::RowSink &sink);
    // Runs one statement under the window's transaction rule; a local failure beeps once.
    void SQLExecute(const QString &statement);
    // The same rule for one statement whose `?` parameters take `values` (from 1): bound on a
    // local file (a second statement in the text is refused), written as literals for a server,
    // whose protocol cannot bind.
    void SQLExecute(const QString &statement, const std::vector<platform::DatabaseValue> &values);
    // A query with bound values, routed as SQLSelect.
    platform::RecordSetRef SQLSelect(const QString &statement, const std::vector<platform::DatabaseValue> &values);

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
    // SQLExecute with its outcome (errorcode() and errormessage() report it as well).
    Outcome SQLRun(const QString &statement);
    Outcome SQLRun(const QString &statement, const std::vector<platform::DatabaseValue> &values);
    // SQLSelect with bound values and its outcome.
    platform::RecordSetRef SQLSelect(const QString &statement, const std::vector<platform::DatabaseValue> &values,
                                     Outcome &outcome);
    // Runs a connection setting (a PRAGMA that takes effect only outside a transaction) on the
    // active handle: no BEGIN is sent and the window is not marked as in a transaction.
    void SQLExecuteSetting(const QString &statement);
    // The outcome of the calling thread's last operation on the active handle (0 / "" with
    // no active handle).
    int64_t errorcode();
    QString errormessage();
    // Rows the INSERT, UPDATE and DELETE statements of the calling thread's last operation
    // changed on the local file; 0 on a server connection, which does not say.
    int64_t changes();
    // What SQLite says of the user's statement, prepared on the local file without running it;
    // nothing when SQLite refuses it (errorcode and errormessage say why) and on a server
    // connection, where nothing can be prepared here (errorcode 0 then).
    std::optional<platform::StatementTraits> describe(const QString &statement);
    // Ends the statement now running on the local file with SQLITE_INTERRUPT; SQLite takes back
    // what that statement had changed. Never waits for the connection: any thread may call it.
    void interrupt();
    // Files are opened and servers connected on the window's handles directly: these do
    // nothing and answer False.
    bool connect();
    bool Createdatabasefile();
    platform::RecordSetRef fieldschema(const QString &table);
    void insertrecord(const QString &table, const platform::DatabaseRecord &record);
    platform::RecordSetRef tableschema();
    void close();
    void commit();
    void rollback();
    // The last inserted row id of the connection; the table name is not used.
    int64_t LastRowID(const QString &table);
    // Local database only; nothing on a server connection.
    void encrypt(const QString &key);
    void decrypt();
    // The open file's name, or the server's database name.
    QString databasename();
    // The SQLite library's version, or the server's engine version.
    QString version();
    // The open local file; an invalid item on a server connection or without a database.
    platform::FolderItem Databasefile();
    // Runs `work` on the local file's own connection under the facade's lock, for bulk work
    // that prepares a statement once and steps it many times (an import). False, with nothing
    // run, on a server connection, without a file, or for an encrypted file (whose handle
    // belongs to SQLCipher, not to the system library). Hold it for one batch at a time, so
    // that other callers wait at most that long.
    bool withLocalConnection(const std::function<void(sqlite3 *)> &work);
    // Whether the active connection still has a transaction open, asked after a statement
    // failed: SQLite rolls a whole transaction back on some failures (a full disk, an I/O
    // error), after which every later statement would commit by itself. A local file, plain or
    // encrypted, tells its own state; a server is asked with a BEGIN, which fails only inside
    // a transaction (one that succeeds is rolled back at once). True when nothing can be asked,
    // and on the UI thread while a user's query holds the connection.
    bool transactionStillOpen();

    // Marks a user's query as running on the facade for its lifetime (see the header comment).
    class LongQuery {
    public:
        explicit LongQuery(SuperDatabaseClass &db) : db_(db) { ++db_.longQueries_; }
        ~LongQuery() { --db_.longQueries_; }
        LongQuery(const LongQuery &) = delete;
        LongQuery &operator=(const LongQuery &) = delete;

    private:
        SuperDatabaseClass &db_;
    };
    // Holds the connection for a task's whole multi-statement change, so that no statement
    // of the UI thread runs between the task's (inside its savepoint); the UI thread is turned
    // away at once meanwhile, as while a user's query runs. Taken on the task's thread only.
    class Exclusive {
    public:
        explicit Exclusive(SuperDatabaseClass &db) : running_(db), lock_(db.mutex_) {}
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

private:
    using Lock = std::unique_lock<std::recursive_timed_mutex>;
    // The values of a bound statement; null for a plain text statement.
    using Values = const std::vector<platform::DatabaseValue> *;

    DatabaseWindow &window() const;
    // Takes the lock, or refuses on the UI thread while a user's query holds it (the busy
    // outcome recorded and the user told); false when refused.
    bool acquire(Lock &lock);
    // The UI thread's lock: untimed while no query runs, else at most a moment's wait.
    bool lockOnUiThread(Lock &lock);
    // Records the busy outcome and tells the user, once until the UI thread gets the lock again.
    void turnAway();
    std::shared_ptr<platform::Database> activeHandle() const;
    void capture(const std::shared_ptr<platform::Database> &handle);
    // Records an outcome of the facade's own (a statement refused before it reached the handle).
    void capture(const std::shared_ptr<platform::Database> &handle, int64_t code, const QString &message);
    // Runs one record-set query on the active handle under the lock and records its outcome;
    // null without a handle.
    template <class Query> platform::RecordSetRef routedQuery(Query query);
    void execute(const QString &statement, Values values);
    void executeOnServer(DatabaseWindow &window, const QString &statement, Values values);
    void executeOnFile(DatabaseWindow &window, const QString &statement, Values values);
    void openTransactionAndExecute(DatabaseWindow &window, const QString &statement, Values values);
    // Runs the statement on the local file, bound when it has values, and records its outcome;
    // true when it succeeded.
    bool runOnFile(const std::shared_ptr<SQLiteDatabaseClass> &db, const QString &statement, Values values);
    void endTransaction(bool commitIt);

    std::atomic<bool> mAUTOCOMMIT{false};
    std::recursive_timed_mutex mutex_;
    std::atomic<int> longQueries_{0};
    // The user was told the database is busy since the UI thread last got the lock.
    bool busyTold_ = false;
    // Identifies this facade among the per-thread outcomes (addresses may be reused).
    const uint64_t serial_;
    // Where the operation that holds the lock now hands its outcome as well (null: nowhere), and
    // the thread running it: a thread turned away at the lock hands nothing there.
    Outcome *handTo_ = nullptr;
    std::atomic<const void *> handingThread_{nullptr};
    Outcome *handedTo() const;
    // Runs `operation` with the outcomes it captures handed to `outcome` too.
    template <class Operation> void handingTo(Outcome &outcome, Operation operation);
};
