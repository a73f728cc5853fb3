#pragma once
// The database facade's side of the local SQLite file: how a statement runs there under the
// window's implicit-transaction rule (with AutoCommit off and no transaction open, the facade
// opens one first and marks the window), and the operations only a local file has (its
// statements described without running, interrupted, encrypted and decrypted, its connection
// lent to bulk work). A layer of SuperDatabaseClass, which routes each call to this side or
// to the server connection.
#include "core/FacadeLock.h"
#include "platform/system/FolderItem.h"
#include "platform/sqlite/StatementTraits.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SQLiteDatabaseClass;
struct sqlite3;
namespace platform {
class DatabaseValue;
} // namespace platform

class FacadeFileSide : public FacadeLock {
public:
    // What SQLite says of the user's statement, prepared on the local file without running it;
    // nothing when SQLite refuses it (errorcode and errormessage say why) and on a server
    // connection, where nothing can be prepared here (errorcode 0 then).
    std::optional<platform::StatementTraits> describe(const QString &statement);
    // Ends the statement now running on the local file with SQLITE_INTERRUPT; SQLite takes back
    // what that statement had changed. Never waits for the connection: any thread may call it.
    void interrupt();
    // Local database only; nothing on a server connection.
    void encrypt(const QString &key);
    void decrypt();
    // The open local file; an invalid item on a server connection or without a database.
    platform::FolderItem Databasefile();
    // Runs `work` on the local file's own connection under the facade's lock, for bulk work
    // that prepares a statement once and steps it many times (an import). False, with nothing
    // run, on a server connection, without a file, or for an encrypted file (whose handle
    // belongs to SQLCipher, not to the system library). Hold it for one batch at a time, so
    // that other callers wait at most that long.
    bool withLocalConnection(const std::function<void(sqlite3 *)> &work);

protected:
    // The values of a bound statement; null for a plain text statement.
    using Values = const std::vector<platform::DatabaseValue> *;

    static inline const QString kBeginTransaction = QStringLiteral("BEGIN TRANSACTION");
    // Whether the local connection really has a transaction open; unknown without a connection.
    static std::optional<bool> connectionInTransaction(const SQLiteDatabaseClass &db);
    // The local database's autocommit flag, which the UI thread sets without the facade's lock.
    static bool autoCommitOf(SQLiteDatabaseClass &db);
    // Marks the window as being in a transaction and tells it that a transaction was opened.
    // Queued from a task's thread, the report is dropped when the transaction has ended by the
    // time it runs.
    static void markInTransaction(DatabaseWindow &window);

    void executeOnFile(DatabaseWindow &window, const QString &statement, Values values);

private:
    // Converts the local file (encrypts or decrypts it) under the facade's lock, keeping the
    // outcome for the calling thread; nothing on a server connection.
    void convertLocalFile(const std::function<void(SQLiteDatabaseClass &)> &conversion);
    void openTransactionAndExecute(DatabaseWindow &window, const QString &statement, Values values);
    // Runs the statement on the local file, bound when it has values, and records its outcome;
    // true when it succeeded.
    bool runOnFile(const std::shared_ptr<SQLiteDatabaseClass> &db, const QString &statement, Values values);
};
