/*
 * Runs statements and whole-file operations on the window's local database and records each
 * outcome for the calling thread. A statement enters through executeOnFile, which runs it directly
 * or first opens a transaction; both ways end in runOnFile. The statement path takes no lock
 * itself, while describing, converting and lending the connection acquire it first. Interrupting
 * takes none at all.
 */
#include "core/FacadeFileSide.h"

#include "core/DatabaseWindow.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/UiThread.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"

#include <sqlite3.h>

#include <atomic>

namespace {

void beep()
{
    runOnUiThread(nullptr, [] { platform::ui().Beep(); });
}

} // namespace

std::optional<bool> FacadeFileSide::connectionInTransaction(const SQLiteDatabaseClass &db)
{
    if (!db.handle())
        return std::nullopt;
    // SQLite's autocommit is off, and the call returns 0, from BEGIN until COMMIT or ROLLBACK,
    // whatever the window's flag says.
    return sqlite3_get_autocommit(db.handle()) == 0;
}

bool FacadeFileSide::autoCommitOf(SQLiteDatabaseClass &db) { return std::atomic_ref<bool>(db.AutoCommit).load(); }

void FacadeFileSide::markInTransaction(DatabaseWindow &window)
{
    // The flag is set before the report is queued, so the next statement already finds the
    // transaction open in executeOnFile and no second BEGIN is sent.
    window.setINTRANSACTION(true);
    runOnUiThread(&window, [&window] {
        if (window.INTRANSACTION())
            window.TransactionOpened();
    });
}

void FacadeFileSide::executeOnFile(DatabaseWindow &owner, const QString &statement, Values values)
{
    // This copy of the shared pointer keeps the database alive until the statement is done, even
    // if the window lets go of it meanwhile.
    std::shared_ptr<SQLiteDatabaseClass> db = owner.myrealdb;
    if (!db)
        return;
    if (autoCommitOf(*db) || owner.INTRANSACTION()) {
        if (!runOnFile(db, statement, values))
            beep();
        return;
    }
    openTransactionAndExecute(owner, statement, values);
}

bool FacadeFileSide::runOnFile(const std::shared_ptr<SQLiteDatabaseClass> &db, const QString &statement, Values values)
{
    if (values)
        db->SQLExecute(statement, *values);
    else
        db->SQLExecute(statement);
    // Captured straight after the statement, because the next one on this connection replaces its
    // error and change count.
    capture(db);
    return db->ErrorCode() == 0;
}

// Manual commit with no transaction open: the statement runs inside a transaction the facade
// opens first. When the statement is the BEGIN itself it opens the transaction on its own;
// the window is then marked only if a transaction really is open afterwards.
void FacadeFileSide::openTransactionAndExecute(DatabaseWindow &owner, const QString &statement, Values values)
{
    std::shared_ptr<SQLiteDatabaseClass> db = owner.myrealdb;
    if (statement.compare(kBeginTransaction, Qt::CaseInsensitive) == 0) {
        const bool failed = !runOnFile(db, statement, values);
        if (failed)
            beep();
        // The connection is asked rather than the result: a BEGIN refused because a transaction is
        // already open fails, yet the window must be marked. Where there is no handle to ask,
        // success of the BEGIN decides.
        if (connectionInTransaction(*db).value_or(!failed))
            markInTransaction(owner);
        return;
    }
    db->SQLExecute(kBeginTransaction);
    capture(db);
    // Without its transaction the statement must not run, as SQLite would commit it at once.
    if (db->ErrorCode() != 0) {
        beep();
        return;
    }
    // Marked before the statement runs: if that fails, the transaction just begun normally stays
    // open and still has to be committed or rolled back.
    markInTransaction(owner);
    if (!runOnFile(db, statement, values))
        beep();
}

std::optional<platform::StatementTraits> FacadeFileSide::describe(const QString &statement)
{
    Lock lock;
    if (!acquire(lock))
        return std::nullopt;
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer || !owner.myrealdb) {
        // Records a zero code so that an earlier error of this thread is not taken for the answer
        // to this call.
        if (auto handle = activeHandle())
            capture(handle, 0, QString());
        return std::nullopt;
    }
    std::optional<platform::StatementTraits> traits = owner.myrealdb->Describe(statement);
    capture(owner.myrealdb);
    return traits;
}

// SQLite's interrupt is the one call made on a connection another thread is using.
void FacadeFileSide::interrupt()
{
    // Acquiring the lock here would wait for the very statement that is to be ended.
    DatabaseWindow &owner = window();
    if (!owner.AMConnectedtoServer && owner.myrealdb)
        owner.myrealdb->Interrupt();
}

void FacadeFileSide::encrypt(const QString &key)
{
    convertLocalFile([&](SQLiteDatabaseClass &db) { db.Encrypt(key); });
}

void FacadeFileSide::decrypt()
{
    convertLocalFile([](SQLiteDatabaseClass &db) { db.Decrypt(); });
}

void FacadeFileSide::convertLocalFile(const std::function<void(SQLiteDatabaseClass &)> &conversion)
{
    Lock lock;
    if (!acquire(lock))
        return;
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer)
        return;
    conversion(platform::deref(owner.myrealdb));
    capture(owner.myrealdb);
}

platform::FolderItem FacadeFileSide::Databasefile()
{
    // Only the window's own fields are read: no wait for the connection.
    Lock lock(mutex_, std::defer_lock);
    // The UI thread skips the lock so that a long query cannot stall it; other threads wait their
    // turn.
    if (!isUiThread())
        lock.lock();
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer || !owner.myrealdb || owner.myrealdb->DatabaseFile.isEmpty())
        return platform::FolderItem();
    return platform::FolderItem(owner.myrealdb->DatabaseFile);
}

bool FacadeFileSide::withLocalConnection(const std::function<void(sqlite3 *)> &work)
{
    Lock lock;
    if (!acquire(lock))
        return false;
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer || !owner.myrealdb)
        return false;
    sqlite3 *handle = owner.myrealdb->handle();
    if (!handle)
        return false;
    // The lock is released on return, so the work must not keep the handle for later use.
    work(handle);
    return true;
}
