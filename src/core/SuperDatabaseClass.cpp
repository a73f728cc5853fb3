#include "core/SuperDatabaseClass.h"

#include "core/BoundStatement.h"
#include "core/DatabaseWindow.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/UiThread.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/text/Text.h"

#include <sqlite3.h>

#include <chrono>
#include <optional>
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

const QString kBeginTransaction = QStringLiteral("BEGIN TRANSACTION");

void beep()
{
    runOnUiThread(nullptr, [] { platform::ui().Beep(); });
}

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

// Whether the local connection really has a transaction open; unknown without a connection.
std::optional<bool> connectionInTransaction(const SQLiteDatabaseClass &db)
{
    if (!db.handle())
        return std::nullopt;
    return sqlite3_get_autocommit(db.handle()) == 0;
}

// The local database's autocommit flag, which the UI thread sets without the facade's lock.
bool autoCommitOf(SQLiteDatabaseClass &db) { return std::atomic_ref<bool>(db.AutoCommit).load(); }

// Marks the window as being in a transaction and tells it that a transaction was opened.
// Queued from a task's thread, the report is dropped when the transaction has ended by the
// time it runs.
void markInTransaction(DatabaseWindow &window)
{
    window.setINTRANSACTION(true);
    runOnUiThread(&window, [&window] {
        if (window.INTRANSACTION())
            window.TransactionOpened();
    });
}

} // namespace

SuperDatabaseClass::SuperDatabaseClass() : serial_(nextSerial++) {}

QString SuperDatabaseClass::busyMessage()
{
    return QStringLiteral("The database is busy: a query is still running. Try again when it has finished.");
}

bool SuperDatabaseClass::acquire(Lock &lock)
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

bool SuperDatabaseClass::lockOnUiThread(Lock &lock)
{
    if (longQueries_.load() == 0) {
        lock.lock();
        return true;
    }
    // A moment's wait covers a query that is just ending; a longer one would stall the window.
    return lock.try_lock_for(std::chrono::milliseconds(30));
}

void SuperDatabaseClass::turnAway()
{
    if (auto handle = activeHandle())
        capture(handle, SQLITE_BUSY, busyMessage());
    if (!busyTold_) {
        busyTold_ = true;
        platform::ui().MsgBox(busyMessage());
    }
}

bool SuperDatabaseClass::refusedWhileQueryRuns()
{
    if (!isUiThread() || longQueries_.load() == 0)
        return false;
    turnAway();
    return true;
}

DatabaseWindow &SuperDatabaseClass::window() const
{
    DatabaseWindow *owner = parentwindow.data();
    if (!owner)
        throw platform::NilObjectException();
    return *owner;
}

// The server connection of a server window, else the local database; never the other one.
std::shared_ptr<Database> SuperDatabaseClass::activeHandle() const
{
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer)
        return owner.myServerdb;
    return owner.myrealdb;
}

void SuperDatabaseClass::capture(const std::shared_ptr<Database> &handle)
{
    capture(handle, handle->ErrorCode(), handle->ErrorMessage());
    if (auto *file = dynamic_cast<platform::SQLiteDatabase *>(handle.get())) {
        lastOutcomes[serial_].changes = file->Changes();
        if (Outcome *handed = handedTo())
            handed->changes = lastOutcomes[serial_].changes;
    }
}

QString SuperDatabaseClass::Outcome::failure() const
{
    if (code == 0)
        return QString();
    return message.isEmpty() ? QStringLiteral("Error %1").arg(code) : message;
}

// The outcome is handed only while the lock is held, so no other thread's operation writes it;
// an operation turned away before the lock hands the busy outcome.
template <class Operation> void SuperDatabaseClass::handingTo(Outcome &outcome, Operation operation)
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

SuperDatabaseClass::Outcome *SuperDatabaseClass::handedTo() const
{
    return handingThread_.load() == thisThread() ? handTo_ : nullptr;
}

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

void SuperDatabaseClass::capture(const std::shared_ptr<Database> &handle, int64_t code, const QString &message)
{
    lastOutcomes[serial_] = Recorded{handle, code, message};
    if (Outcome *handed = handedTo())
        *handed = Outcome{code, message, 0};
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

void SuperDatabaseClass::executeOnFile(DatabaseWindow &owner, const QString &statement, Values values)
{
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

bool SuperDatabaseClass::runOnFile(const std::shared_ptr<SQLiteDatabaseClass> &db, const QString &statement,
                                   Values values)
{
    if (values)
        db->SQLExecute(statement, *values);
    else
        db->SQLExecute(statement);
    capture(db);
    return db->ErrorCode() == 0;
}

// Manual commit with no transaction open: the statement runs inside a transaction the facade
// opens first. When the statement is the BEGIN itself it opens the transaction on its own;
// the window is then marked only if a transaction really is open afterwards.
void SuperDatabaseClass::openTransactionAndExecute(DatabaseWindow &owner, const QString &statement, Values values)
{
    std::shared_ptr<SQLiteDatabaseClass> db = owner.myrealdb;
    if (statement.compare(kBeginTransaction, Qt::CaseInsensitive) == 0) {
        const bool failed = !runOnFile(db, statement, values);
        if (failed)
            beep();
        if (connectionInTransaction(*db).value_or(!failed))
            markInTransaction(owner);
        return;
    }
    db->SQLExecute(kBeginTransaction);
    capture(db);
    if (db->ErrorCode() != 0) {
        beep();
        return;
    }
    markInTransaction(owner);
    if (!runOnFile(db, statement, values))
        beep();
}

// The calling thread's own outcome needs no lock; only the handle's own is read under it.
int64_t SuperDatabaseClass::errorcode()
{
    auto handle = activeHandle();
    if (!handle)
        return 0;
    if (const Recorded *last = lastOutcomeOn(serial_, handle))
        return last->code;
    Lock lock;
    return acquire(lock) ? handle->ErrorCode() : SQLITE_BUSY;
}

QString SuperDatabaseClass::errormessage()
{
    auto handle = activeHandle();
    if (!handle)
        return QString();
    if (const Recorded *last = lastOutcomeOn(serial_, handle))
        return last->message;
    Lock lock;
    return acquire(lock) ? handle->ErrorMessage() : busyMessage();
}

int64_t SuperDatabaseClass::changes()
{
    auto handle = activeHandle();
    const Recorded *last = handle ? lastOutcomeOn(serial_, handle) : nullptr;
    return last ? last->changes : 0;
}

std::optional<platform::StatementTraits> SuperDatabaseClass::describe(const QString &statement)
{
    Lock lock;
    if (!acquire(lock))
        return std::nullopt;
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer || !owner.myrealdb) {
        if (auto handle = activeHandle())
            capture(handle, 0, QString());
        return std::nullopt;
    }
    std::optional<platform::StatementTraits> traits = owner.myrealdb->Describe(statement);
    capture(owner.myrealdb);
    return traits;
}

// SQLite's interrupt is the one call made on a connection another thread is using.
void SuperDatabaseClass::interrupt()
{
    DatabaseWindow &owner = window();
    if (!owner.AMConnectedtoServer && owner.myrealdb)
        owner.myrealdb->Interrupt();
}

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

void SuperDatabaseClass::encrypt(const QString &key)
{
    Lock lock;
    if (!acquire(lock))
        return;
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer)
        return;
    platform::deref(owner.myrealdb).Encrypt(key);
    capture(owner.myrealdb);
}

void SuperDatabaseClass::decrypt()
{
    Lock lock;
    if (!acquire(lock))
        return;
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer)
        return;
    platform::deref(owner.myrealdb).Decrypt();
    capture(owner.myrealdb);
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

platform::FolderItem SuperDatabaseClass::Databasefile()
{
    // Only the window's own fields are read: no wait for the connection.
    Lock lock(mutex_, std::defer_lock);
    if (!isUiThread())
        lock.lock();
    DatabaseWindow &owner = window();
    if (owner.AMConnectedtoServer || !owner.myrealdb || owner.myrealdb->DatabaseFile.isEmpty())
        return platform::FolderItem();
    return platform::FolderItem(owner.myrealdb->DatabaseFile);
}

bool SuperDatabaseClass::withLocalConnection(const std::function<void(sqlite3 *)> &work)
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
    work(handle);
    return true;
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
