#pragma once
// Client of a cubeSQL server: the native protocol, version 4, unencrypted, with compressed
// replies. Behaves as the runtime's Database: each call records ErrorCode/ErrorMessage (the
// server's code and text, or a client code from 800 up, see CubeSQLProtocol.h).
//
//   closed --Connect() ok--> connected --Close(), or a lost/timed-out connection--> closed
//
// Statements go as EXECUTE, queries as SELECT. Each reply is checked where it is read against
// the request it answers, before any caller sees it: a statement's must be a bare OK, a query's
// a cursor whose leading columns are those its caller relies on (CubeSQLExpectedColumns); one
// that is not closes the connection as out of step. The server answers one request at a time, so
// the exchanges of a connection are serialised here. Called on the user-interface thread, an
// exchange waits off that thread (platform/OffUiThread.h): the windows keep painting and
// their timers keep running, and a call a timer makes meanwhile waits for its turn. The outcome
// (ErrorCode, ErrorMessage, AutoCommit) is recorded on the calling thread once the call ends.
// The login's replies must come within the connection's timeout; a statement's reply may take
// as long as an honest server needs, and only the user giving up the wait (the connection
// then closes) or the server closing the connection ends it. Bytes that come when no reply is
// awaited close the connection at once, whether or not a call follows (CubeSQLIdleWatch). What one result may hold is bounded by MaxResultRows and
// MaxResultBytes, checked before memory is taken, and a reply that still needs more memory
// than there is ends in an error. The password is sent only as a salted proof and is never
// logged.
#include "platform/sqlite/Database.h"
#include "platform/cubesql/CubeSQLIntervals.h"
#include "platform/cubesql/CubeSQLTransactionLog.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QWidget;

namespace platform {

namespace cubesql {
class CubeSQLChannel;
class CubeSQLIdleWatch;
class CubeSQLRequest;
class CubeSQLResultBudget;
struct CubeSQLReply;
} // namespace cubesql

class CubeSQLServer : public Database {
public:
    // What the user reads of a statement whose reply never came whole: it may have run.
    static QString unknownOutcomeText();

    // `intervals` are the connection's waits, given by the code that makes it.
    explicit CubeSQLServer(const cubesql::CubeSQLIntervals &intervals = {});
    ~CubeSQLServer() override;
    CubeSQLServer(const CubeSQLServer &) = delete;
    CubeSQLServer &operator=(const CubeSQLServer &) = delete;

    QString Host;
    QString UserName;
    // Wiped when the connection is closed (Close): a connection once closed is not opened again
    // by the same object. While one is set, Connect keeps the process out of core dumps.
    QString Password;
    int64_t Port = 4430;
    // True while the server commits each statement by itself. Kept in step with the
    // "SET AUTOCOMMIT TO ON|OFF" statements that succeed on this connection.
    bool AutoCommit = true;
    // Whether a transaction is open on the connection: begun by a BEGIN or SAVEPOINT that
    // succeeded here, whoever sent it, and not yet ended. A connection lost with one open says,
    // in the failure it records (or in what ConnectionLost tells when it was idle), when it was
    // begun and which statements it held.
    bool InTransaction();
    // True once the connection was closed because the server sent a reply nobody asked for
    // (the out-of-step reply, told once over the window): a read that ends after that, though it
    // threw nothing or met only the closed connection, has nothing more of its own to tell.
    bool ClosedOutOfStep() const { return closedOutOfStep_; }
    // The connection's waits (CubeSQLIntervals.h), taken at Connect. The timeout bounds no
    // statement: when the user gives up a statement's reply, whether the server carried the
    // statement out is unknown. The idle check is a PING, which must be answered within the
    // timeout, so that a server gone without closing its sockets shows as such in an idle window.
    cubesql::CubeSQLIntervals Intervals;
    // The most rows, and bytes as they arrive (inflated), that one result may hold over all
    // its packets; a larger reply ends in an error and closes the connection.
    int64_t MaxResultRows = cubesql::kDefaultMaxResultRows;
    int64_t MaxResultBytes = cubesql::kDefaultMaxResultBytes;

    bool Connect() override;
    void Close() override;
    void SQLExecute(const QString &statement) override;
    RecordSetRef SQLSelect(const QString &query) override;
    // Each row goes to `sink` as it comes off the socket: the reply is never held beside it.
    RecordSetRef SQLSelectEach(const QString &query, RowSink &sink) override;
    void Commit() override;
    void Rollback() override;
    void InsertRecord(const QString &table, const DatabaseRecord &record) override;
    RecordSetRef TableSchema() override;
    RecordSetRef FieldSchema(const QString &table) override;
    int64_t LastRowID() override;

    bool IsConnected() const;
    // Gives the connection up from any thread: the exchange under way fails as cancelled, and
    // the connection is closed for every later call until Connect.
    void Cancel();

    // The window whose work waits for this connection: the wait window is its child.
    QPointer<QWidget> WaitOwner;
    // Raised when a statement or query ends with the connection closed that was open when it
    // began (the wait given up, the server gone, a reply out of step); not by Close or Connect.
    // Raised on the thread that made the call, after its outcome is recorded. Also raised, on a
    // thread of the client's own, when a reply nobody asked for arrives between calls, or the
    // server ends the connection between calls, and closes the connection. `told` is the text
    // the user must see there (whatever the caller makes of its failure); empty otherwise.
    std::function<void(const QString &told)> ConnectionLost;

private:
    // One exchange with the server, with the channel to itself and off the UI thread; `what` names
    // it where it waits nested on the UI thread (NestedWaits.h).
    cubesql::Failure serialised(const std::function<cubesql::Failure()> &work, const QString &what);
    // A statement or query: serialised, recorded, and ConnectionLost raised when it closed the
    // connection. True when it succeeded.
    bool call(const std::function<cubesql::Failure()> &work, const QString &what);
    bool record(const cubesql::Failure &failure);
    // The exchanges themselves; they run with the channel held and record nothing.
    cubesql::Failure openAndLogin();
    cubesql::Failure login();
    void sayGoodbye();
    cubesql::Failure execute(const QString &statement,
                             const QDeadlineTimer &deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // The rows go to `sink`, or without one into `result`; a cursor whose leading columns are
    // not `expected` is a reply out of step.
    cubesql::Failure select(const QString &query, const QStringList &expected, RowSink *sink, RecordSetRef &result);
    cubesql::Failure readCursor(cubesql::CubeSQLReply &reply, cubesql::CubeSQLResultBudget &resultBudget);

    void trackAutoCommit(const QString &statement);
    // What the user reads of the transaction lost with the connection (empty when none was
    // open); the transaction is forgotten.
    QString takeLostTransaction(bool duringCommit);
    int replyTimeoutMs() const;
    int loginReplyMs() const;
    cubesql::CubeSQLRequest request(uint8_t command, uint8_t selector) const;
    QByteArray sqlRequest(uint8_t command, const QString &sql) const;
    static cubesql::Failure statementFailure(const cubesql::Failure &failure);
    static cubesql::Failure unansweredStatement(const cubesql::Failure &failure);
    static cubesql::Failure queryFailure(const cubesql::Failure &failure);
    cubesql::CubeSQLResultBudget budget() const;
    cubesql::Failure refuseReply(const cubesql::CubeSQLReply &reply, const cubesql::Failure &failure);

    std::unique_ptr<cubesql::CubeSQLChannel> channel_;
    // Declared after the channel it watches, so that it stops first.
    std::unique_ptr<cubesql::CubeSQLIdleWatch> idleWatch_;
    std::atomic<bool> givenUp_{false};
    std::atomic<bool> closedOutOfStep_{false};
    // Why the server ended the connection under a call, for the calls after it (the calling threads').
    QString closedByServer_;
    // Kept by the calls' threads, read by the idle watch's.
    std::mutex transactionMutex_;
    cubesql::CubeSQLTransactionLog transaction_;
};

} // namespace platform
