#include "core/SuperDatabaseClass.h"

#include "sqltext/BoundStatement.h"
#include "core/CommitRefusal.h"
#include "core/DatabaseWindow.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/UiThread.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/text/Text.h"

#include <sqlite3.h>

#include <optional>

using platform::Database;

namespace {

// A beep and a modal message; from a task's thread both are queued to the UI thread.
void reportFailure(const QString &text)
{
    runOnUiThread(nullptr, [text] {
        platform::ui().Beep();
        platform::ui().MsgBox(text);
    });
}

// A report of a failure ending in the connection's message, closed with one period: the
// message may end in its own (a server's client messages do).
QString failureReport(const QString &lead, const QString &message) { return platform::endSentence(lead + message); }

} // namespace

SuperDatabaseClass::SuperDatabaseClass() = default;

SuperDatabaseClass::Outcome SuperDatabaseClass::SQLRun(const QString &statement)
{
    Outcome outcome;
    handingTo(outcome, [&] { execute(statement, nullptr); });
    return outcome;
}

SuperDatabaseClass::Outcome SuperDatabaseClass::SQLRun(const QString &statement,
                                                       const std::vector<platform::DatabaseValue> &values)
{
    Outcome outcome;
    handingTo(outcome, [&] { execute(statement, &values); });
    return outcome;
}

platform::RecordSetRef SuperDatabaseClass::SQLSelect(const QString &statement,
                                                     const std::vector<platform::DatabaseValue> &values,
                                                     Outcome &outcome)
{
    platform::RecordSetRef rs;
    handingTo(outcome, [&] { rs = SQLSelect(statement, values); });
    return rs;
}

// Flags only, so no wait for the connection a running query holds; the statements that
// read the local database's flag on a task's thread read it atomically too.
void SuperDatabaseClass::setAUTOCOMMIT(bool value)
{
    mAUTOCOMMIT = value;
    if (parentwindow && parentwindow->myrealdb)
        std::atomic_ref<bool>(parentwindow->myrealdb->AutoCommit).store(value);
}

template <class Query> platform::RecordSetRef SuperDatabaseClass::routedQuery(Query query)
{
    Lock lock;
    if (!acquire(lock))
        return nullptr;
    auto handle = activeHandle();
    if (!handle)
        return nullptr;
    auto result = query(*handle);
    capture(handle);
    return result;
}

platform::RecordSetRef SuperDatabaseClass::SQLSelect(const QString &statement)
{
    return routedQuery([&](platform::Database &db) { return db.SQLSelect(statement); });
}

platform::RecordSetRef SuperDatabaseClass::SQLSelectEach(const QString &statement, platform::RowSink &sink)
{
    return routedQuery([&](platform::Database &db) { return db.SQLSelectEach(statement, sink); });
}

platform::RecordSetRef SuperDatabaseClass::SQLSelect(const QString &statement,
                                                     const std::vector<platform::DatabaseValue> &values)
{
    Lock lock;
    if (!acquire(lock))
        return nullptr;
    if (!window().AMConnectedtoServer)
        return routedQuery([&](platform::Database &file) {
            return static_cast<SQLiteDatabaseClass &>(file).SQLSelect(statement, values);
        });
    const std::optional<QString> text = BoundStatement{statement, values}.withLiterals();
    if (!text) {
        if (auto handle = activeHandle())
            capture(handle, BoundStatement::rangeErrorCode, BoundStatement::rangeErrorMessage());
        return nullptr;
    }
    return SQLSelect(*text);
}

void SuperDatabaseClass::SQLExecute(const QString &statement) { execute(statement, nullptr); }

void SuperDatabaseClass::SQLExecute(const QString &statement, const std::vector<platform::DatabaseValue> &values)
{
    execute(statement, &values);
}

void SuperDatabaseClass::execute(const QString &statement, Values values)
{
    Lock lock;
    if (!acquire(lock))
        return;
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer)
        executeOnServer(owner, statement, values);
    else
        executeOnFile(owner, statement, values);
}

void SuperDatabaseClass::SQLExecuteSetting(const QString &statement)
{
    Lock lock;
    if (!acquire(lock))
        return;
    if (auto handle = activeHandle()) {
        handle->SQLExecute(statement);
        capture(handle);
    }
}

// The server commits by itself unless its connection's AutoCommit is off; then the first
// successful statement marks the window. Failures are silent; no BEGIN is ever sent.
// Bound values travel as literals there: the server's protocol has no parameters.
void SuperDatabaseClass::executeOnServer(DatabaseWindow &owner, const QString &statement, Values values)
{
    std::shared_ptr<platform::CubeSQLServer> server = owner.myServerdb;
    if (!server)
        return;
    const std::optional<QString> text = values ? BoundStatement{statement, *values}.withLiterals() : statement;
    if (!text) {
        capture(server, BoundStatement::rangeErrorCode, BoundStatement::rangeErrorMessage());
        return;
    }
    server->SQLExecute(*text);
    capture(server);
    if (server->ErrorCode() != 0 || server->AutoCommit)
        return;
    if (!owner.INTRANSACTION())
        owner.setINTRANSACTION(true);
}

bool SuperDatabaseClass::onServer() const { return window().AMConnectedtoServer; }

bool SuperDatabaseClass::connect()
{
    window();
    return false;
}

bool SuperDatabaseClass::Createdatabasefile()
{
    window();
    return false;
}

platform::RecordSetRef SuperDatabaseClass::fieldschema(const QString &table)
{
    return routedQuery([&](platform::Database &db) { return db.FieldSchema(table); });
}

platform::RecordSetRef SuperDatabaseClass::tableschema()
{
    return routedQuery([](platform::Database &db) { return db.TableSchema(); });
}

// A successful insert with autocommit off marks the window as being in a transaction: on a
// server by the window's autocommit mode, on a file by the database's AutoCommit.
void SuperDatabaseClass::insertrecord(const QString &table, const platform::DatabaseRecord &record)
{
    QString failure;
    {
        Lock lock;
        if (!acquire(lock))
            return;
        DatabaseWindow &owner = window();
        auto handle = activeHandle();
        if (!handle)
            return;
        handle->InsertRecord(table, record);
        capture(handle);
        if (handle->ErrorCode() != 0) {
            if (SuppressErrors)
                return;
            failure = failureReport(QStringLiteral("There was an error inserting the record.  Error: "),
                                    handle->ErrorMessage());
        } else if (owner.AMConnectedtoServer) {
            if (!mAUTOCOMMIT && !owner.INTRANSACTION())
                owner.setINTRANSACTION(true);
        } else if (!autoCommitOf(*owner.myrealdb) && !owner.INTRANSACTION()) {
            markInTransaction(owner);
        }
    }
    if (!failure.isEmpty())
        reportFailure(failure);
}

void SuperDatabaseClass::close()
{
    Lock lock;
    if (!acquire(lock))
        return;
    auto handle = activeHandle();
    platform::deref(handle).Close();
    capture(handle);
}

void SuperDatabaseClass::commit() { endTransaction(true); }

void SuperDatabaseClass::rollback() { endTransaction(false); }

// After the commit or rollback the window's flag follows the connection: cleared on success,
// and on a failure set to whether the local connection still has a transaction open (a
// rollback that failed because none was open clears it too).
void SuperDatabaseClass::endTransaction(bool commitIt)
{
    QString failure;
    {
        Lock lock;
        if (!acquire(lock))
            return;
        DatabaseWindow &owner = window();
        auto handle = activeHandle();
        Database &db = platform::deref(handle);
        commitIt ? db.Commit() : db.Rollback();
        capture(handle);
        const bool succeeded = db.ErrorCode() == 0;
        bool open = succeeded ? false : owner.INTRANSACTION();
        if (!owner.AMConnectedtoServer)
            open = connectionInTransaction(*owner.myrealdb).value_or(open);
        if (succeeded || open != owner.INTRANSACTION())
            owner.setINTRANSACTION(open);
        // A COMMIT or ROLLBACK whose reply was cut may have been carried out: the user reads that.
        if (db.ErrorCode() == platform::cubesql::clienterror::OutcomeUnknown && !SuppressErrors)
            failure = db.ErrorMessage();
        else if (!succeeded && !SuppressErrors)
            failure = failureReport(commitIt ? QStringLiteral("There was an error committing your changes.  Error: ")
                                             : QStringLiteral("There was an error rolling back your changes.  Error: "),
                                    db.ErrorMessage());
        // Read after the outcome was taken: the refusal's error stays what the callers see.
        if (!failure.isEmpty() && commitIt && open && !owner.AMConnectedtoServer)
            failure += QStringLiteral("  ") + commitRefusalNote(db, CommitNote::Always);
    }
    if (!failure.isEmpty())
        reportFailure(failure);
}

int64_t SuperDatabaseClass::LastRowID(const QString &)
{
    Lock lock;
    if (!acquire(lock))
        return 0;
    auto handle = activeHandle();
    return handle ? handle->LastRowID() : 0;
}

QString SuperDatabaseClass::databasename()
{
    // Only the window's own fields are read: no wait for the connection.
    Lock lock(mutex_, std::defer_lock);
    if (!isUiThread())
        lock.lock();
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer)
        return owner.myServerdb ? owner.myServerdb->DatabaseName() : QString();
    if (!owner.myrealdb)
        return QString();
    if (owner.myrealdb->DatabaseFile.isEmpty())
        throw platform::NilObjectException();
    return platform::FolderItem(owner.myrealdb->DatabaseFile).Name();
}

// A server reports its engine version as the row "engine_version" of its detailed statistics.
QString SuperDatabaseClass::version()
{
    DatabaseWindow &owner = window();
    if (!owner.AMConnectedtoServer)
        return owner.myrealdb ? SQLiteDatabaseClass::LibraryVersion() : QString();
    Lock lock;
    if (!owner.myServerdb || !acquire(lock))
        return QString();
    auto rows = owner.myServerdb->SQLSelect(QStringLiteral("Select detailed statistics"));
    capture(owner.myServerdb);
    if (!rows || rows->BOF() || rows->EOF_())
        return QString();
    for (; !rows->EOF_(); rows->MoveNext()) {
        if (rows->IdxField(1).StringValue().compare(QStringLiteral("engine_version"), Qt::CaseInsensitive) == 0)
            return rows->IdxField(2).StringValue();
    }
    return QString();
}

QString SuperDatabaseClass::blockedCommitNote()
{
    Lock lock;
    if (!acquire(lock))
        return QString();
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer || !owner.myrealdb || !owner.myrealdb->InTransaction())
        return QString();
    return commitRefusalNote(*owner.myrealdb, CommitNote::OnlyWithRows);
}

bool SuperDatabaseClass::transactionStillOpen()
{
    // The UI thread does not wait for a running query: "still open" is the safe answer.
    Lock lock(mutex_, std::defer_lock);
    if (!isUiThread())
        lock.lock();
    else if (!lockOnUiThread(lock))
        return true;
    DatabaseWindow &owner = window();
    if (!owner.AMConnectedtoServer)
        return !owner.myrealdb || !owner.myrealdb->IsConnected() || owner.myrealdb->InTransaction();
    std::shared_ptr<platform::CubeSQLServer> server = owner.myServerdb;
    if (!server)
        return true;
    server->SQLExecute(kBeginTransaction);
    if (server->ErrorCode() != 0)
        return true;
    server->SQLExecute(QStringLiteral("ROLLBACK"));
    return false;
}
