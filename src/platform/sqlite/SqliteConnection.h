#pragma once
// One open SQLite connection, made and used through one library's entry points (the system
// SQLite or SQLCipher, see SqliteApi.h). SQLiteDatabase and the encryption code both work
// through it, so opening, configuring and running statements follow one path. Each call
// records its outcome: code() is SQLite's primary result code (0 after success) and
// message() the engine's text.
//
//   closed --open()--> open --close()/destructor--> closed
#include "platform/system/FileCause.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/StatementTraits.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <vector>

namespace platform {
class RowSink;
}

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct SqliteApi;
class StatementWatch;

class SqliteConnection {
public:
    enum class OpenMode {
        Existing, // the file must exist and read as a database (else code 26, SQLITE_NOTADB)
        Create,   // the file is created when missing; an existing one is read by the first statement
        // The file must exist but is not read yet, so that settings that must come before the
        // first read (locking_mode) can still be made; a wrong key shows at the first read.
        ExistingUnread,
    };

    explicit SqliteConnection(const SqliteApi &api) : api_(&api) {}
    ~SqliteConnection() { close(); }
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Opens `path`, hands a non-empty `key` to the library before anything is read, and
    // configures the connection defensively: SQLITE_DBCONFIG_DEFENSIVE, extension loading off,
    // a 5 second busy timeout (trusted_schema stays as the library has it).
    bool open(const QString &path, const QByteArray &key, OpenMode mode);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs every statement of `sql` in turn (their rows are dropped), stopping at the first failure.
    bool execute(const QString &sql);
    // Runs the single statement in `sql` with `params` bound to its parameters (from 1) and
    // returns all its rows; null on failure. A second statement in the text is refused.
    // With a `sink`, the rows go to it as they are read and the record set holds none.
    RecordSetRef select(const QString &sql, const std::vector<DatabaseValue> &params = {}, RowSink *sink = nullptr);

    // Prepares the first statement of `sql` without running it and tells what SQLite says of
    // it; false, with SQLite's refusal recorded, when it does not prepare (a text holding no
    // statement is refused too). Nothing of the file is read or changed beyond its schema.
    bool describe(const QString &sql, StatementTraits &traits);
    // Rows the INSERT, UPDATE and DELETE statements of the last execute() or select() changed
    // (not counting their triggers'); 0 for other statements.
    int64_t changes() const { return changes_; }

    int code() const { return code_; }
    const QString &message() const { return message_; }
    const SqliteApi &api() const { return *api_; }
    sqlite3 *handle() const { return db_; }

    // Told around every statement that may change the file and of every transaction that opens
    // or ends (null: nobody is told). Not owned; set before the connection is used.
    void setWatch(StatementWatch *watch) { watch_ = watch; }
    // Told, on the thread that ran it, after a statement that makes, changes or drops a table,
    // view, index or trigger ran to its end (SQLite names each action as it prepares it).
    void setSchemaChange(std::function<void()> told) { schemaChange_ = std::move(told); }

    // The error code and text of a connection that is not open.
    static constexpr int notOpenCode = 21; // SQLITE_MISUSE
    static QString notOpenMessage();

private:
    bool configure();
    void countChanges(int totalBefore);
    bool succeed();
    bool fail(int code, const QString &message);
    bool failFromHandle();
    // Adds what the file system shows (a removed file, a folder not writable) to the failure.
    bool explain(const QString &cause);
    bool inTransaction() const;
    // Tells the watch that `statement` is about to run; true when it was told (it may write).
    bool announce(sqlite3_stmt *statement, const QByteArray &sql, const std::vector<DatabaseValue> &values,
                  bool wasOpen);
    // Tells the watch what the statement's run did to the transaction.
    void afterRun(bool announced, bool wasOpen, int code);
    static int noteCommit(void *connection);
    static int noteAction(void *connection, int action, const char *, const char *, const char *, const char *);
    // Tells of a schema change after a statement that prepared as one ended with `code`.
    void tellSchemaChange(int code);

    const SqliteApi *api_;
    FileCause cause_;
    StatementWatch *watch_ = nullptr;
    sqlite3 *db_ = nullptr;
    int code_ = 0;
    int64_t changes_ = 0;
    // Set by SQLite's commit hook while the last statement ran.
    bool committed_ = false;
    // Set by the authorizer when the statement last prepared changes the schema.
    bool schemaStatement_ = false;
    std::function<void()> schemaChange_;
    QString message_;
};

} // namespace platform
