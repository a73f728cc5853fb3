#pragma once
// The database facade of one main window. It owns no connection: every call looks at its
// window and forwards to the window's active handle (the server connection while the window
// is connected to a server, else the local database), applying the window's
// implicit-transaction rule on the way. Callers run a statement, then read
// errorcode/errormessage.
//
// Thread use: the window's features call it on the UI thread and from background tasks. Every
// call runs under the facade's lock and leaves its outcome for its own thread, and the UI
// thread is turned away while a user's query runs (FacadeLock). Beeps, message boxes and
// toolbar switches requested on a task's thread are queued to the UI thread.
//
// It stands on two layers: the lock and the outcomes (FacadeLock), and the local file's side
// (FacadeFileSide: the statement rule on a file, the operations only a file has). The server
// side is here, beside the routing: a server takes its statements as they come (bound values
// written as literals), so its part of each call is a line or two.
#include "core/FacadeFileSide.h"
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

class SuperDatabaseClass : public FacadeFileSide {
public:
    SuperDatabaseClass();

    // Kept for a server connection's settings; no operation reads or writes them.
    int64_t port = 0;
    QString host;
    QString username;
    QString password;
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

    // SQLExecute with its outcome (errorcode() and errormessage() report it as well).
    Outcome SQLRun(const QString &statement);
    Outcome SQLRun(const QString &statement, const std::vector<platform::DatabaseValue> &values);
    // SQLSelect with bound values and its outcome.
    platform::RecordSetRef SQLSelect(const QString &statement, const std::vector<platform::DatabaseValue> &values,
                                     Outcome &outcome);
    // Runs a connection setting (a PRAGMA that takes effect only outside a transaction) on the
    // active handle: no BEGIN is sent and the window is not marked as in a transaction.
    void SQLExecuteSetting(const QString &statement);
    // Whether the window works on a server's database (else on a local file).
    bool onServer() const;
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
    // The open file's name, or the server's database name.
    QString databasename();
    // The SQLite library's version, or the server's engine version.
    QString version();
    // Whether the active connection still has a transaction open, asked after a statement
    // failed: SQLite rolls a whole transaction back on some failures (a full disk, an I/O
    // error), after which every later statement would commit by itself. A local file, plain or
    // encrypted, tells its own state; a server is asked with a BEGIN, which fails only inside
    // a transaction (one that succeeds is rolled back at once). True when nothing can be asked,
    // and on the UI thread while a user's query holds the connection.
    bool transactionStillOpen();
    // On a local file with a transaction open, the rows whose deferred keys point to no parent
    // row (they block its COMMIT) and the transaction's state, in a sentence or two; empty
    // when there are none, on a server, or with no transaction open.
    QString blockedCommitNote();

private:
    // Runs one record-set query on the active handle under the lock and records its outcome;
    // null without a handle.
    template <class Query> platform::RecordSetRef routedQuery(Query query);
    void execute(const QString &statement, Values values);
    void executeOnServer(DatabaseWindow &window, const QString &statement, Values values);
    void endTransaction(bool commitIt);

    std::atomic<bool> mAUTOCOMMIT{false};
};
