#pragma once
// A local SQLite database file, as the runtime's SQLiteDatabase: open or create the file in
// DatabaseFile (with EncryptionKey for an encrypted file), run statements, read schemas,
// encrypt and decrypt. Plain files go through the system SQLite, encrypted ones through
// SQLCipher; both through one connection class (SqliteConnection), so every operation has
// one code path. Connections are opened defensively: SQLITE_DBCONFIG_DEFENSIVE, extension
// loading off, and a 5 second busy timeout; trusted_schema stays as the library has it.
//
//   not connected --Connect/CreateDatabaseFile--> connected --Close--> not connected
//   connected --Encrypt/Decrypt--> (closed while the file is converted) --> connected
//
// Every operation sets ErrorCode (SQLite's primary result code, 0 after success; 26 for a
// file that is not a database or is encrypted with another key) and ErrorMessage (the
// engine's text). One object is used by one thread at a time (the window's facade serialises
// its calls); Interrupt is the one call meant for another thread.
#include "platform/sqlite/Database.h"
#include "platform/sqlite/StatementTraits.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace platform {

class SqliteConnection;

class SQLiteDatabase : public Database {
public:
    SQLiteDatabase();
    ~SQLiteDatabase() override;
    SQLiteDatabase(const SQLiteDatabase &) = delete;
    SQLiteDatabase &operator=(const SQLiteDatabase &) = delete;

    // The file to open or create (absolute path).
    QString DatabaseFile;
    // Key of an encrypted file; empty for a plain one.
    QString EncryptionKey;

    // Opens DatabaseFile (which must exist) and reads its schema, so that a file that is not
    // a database, or is encrypted with another key, fails here with ErrorCode 26.
    bool Connect() override;
    // Creates DatabaseFile, with EncryptionKey when one is set, and connects to it. An existing
    // file is opened unchanged, never erased; its contents are checked by the next Connect or
    // the first statement.
    bool CreateDatabaseFile();
    void Close() override;
    // Runs every statement in the text, in turn, stopping at the first failure.
    void SQLExecute(const QString &statement) override;
    // Runs one statement and returns all its rows; a text with a second statement is refused.
    RecordSetRef SQLSelect(const QString &query) override;
    // Streams: each row goes to the sink as SQLite reads it.
    RecordSetRef SQLSelectEach(const QString &query, RowSink &sink) override;
    // The same, with `values` bound to the statement's parameters (from 1): values never
    // become SQL text. Exactly one statement runs; a text holding a second one is refused.
    void SQLExecute(const QString &statement, const std::vector<DatabaseValue> &values);
    RecordSetRef SQLSelect(const QString &query, const std::vector<DatabaseValue> &values);
    void Commit() override;
    void Rollback() override;
    // `table` may be given bare or already quoted ("my table" or "\"my table\"").
    void InsertRecord(const QString &table, const DatabaseRecord &record) override;
    // Field 1 "TableName": the user tables (not SQLite's own sqlite_ tables), in the order
    // SQLite lists them.
    RecordSetRef TableSchema() override;
    // One row per column of `table` (bare or quoted), in column order: 1 "ColumnName",
    // 2 "FieldType" (FieldTypes.h), 3 "IsPrimary" (Boolean), 4 "NotNull" (Boolean),
    // 5 "Length" (from the declared type: "VARCHAR(30)" -> 30, else 0).
    RecordSetRef FieldSchema(const QString &table) override;
    int64_t LastRowID() override;
    // Prepares the first statement of the text without running it: what SQLite says of it, or
    // nothing (ErrorCode and ErrorMessage tell why) when SQLite does not accept it.
    std::optional<StatementTraits> Describe(const QString &statement);
    // Rows the INSERT, UPDATE and DELETE statements of the last SQLExecute or SQLSelect changed.
    int64_t Changes() const;

    // Encrypts the open file with `key` (re-keys an encrypted one) / removes its encryption.
    // The converted copy is written beside the file, opened with the new key and compared with
    // the original (tables, indexes, rows per table), and only then renamed over it; the
    // connection is then reopened on it. On any failure the file is left as it was, the copy
    // removed, and the connection reopened on the original. Refused while a transaction is
    // open, whose uncommitted changes the copy could not hold. An empty key decrypts.
    void Encrypt(const QString &key);
    void Decrypt();
    static QString LibraryVersion();

    // Ends the statement now running on this connection with SQLITE_INTERRUPT (9).
    void Interrupt();

    bool IsConnected() const;
    // Whether the connection has a transaction open (it is out of autocommit): the real state,
    // whatever statements opened or ended it.
    bool InTransaction() const;
    // The open connection for the few callers that need SQLite itself: null when closed, and
    // for an encrypted file, whose handle belongs to SQLCipher and must never reach the system
    // library's functions.
    sqlite3 *handle() const;
    // Whether the connection's library knows UPDATE ... RETURNING (SQLite 3.35 on): the SQLite
    // inside SQLCipher 3, which an encrypted file is read with, does not.
    bool TakesReturning() const;

    // Test hook: called when a converted copy has been written and verified, just before it
    // replaces the file; returning false makes the conversion fail at that point.
    std::function<bool()> beforeReplacingFile;

    // Called on the thread that ran it after each statement of this database's that made,
    // changed or dropped a table, view, index or trigger (whatever door sent it). Set before
    // the database is used from another thread.
    std::function<void()> SchemaChanged;

private:
    bool open(bool create);
    void convert(const QString &newKey);
    bool requireConnection();
    // Copies `connection`'s outcome into ErrorCode/ErrorMessage; true when it succeeded.
    bool report(const SqliteConnection &connection);
    void rollBackAfterWriteFailure();

    std::unique_ptr<SqliteConnection> connection_;
};

} // namespace platform
