#pragma once
// Client of a cubeSQL server: the native protocol, version 4, unencrypted, with compressed
// replies. Behaves as the runtime's Database: each call records ErrorCode/ErrorMessage (the
// server's code and text, or a client code from 800 up, see CubeSQLProtocol.h).
//
//   closed --Connect() ok--> connected --Close(), or a lost/timed-out connection--> closed
//
// Statements go as EXECUTE, queries as SELECT; the server answers one request at a time, so
// the exchanges of a connection are serialised here. Called on the user-interface thread, an
// exchange waits off that thread (platform/OffUiThread.h): the windows keep painting and
// their timers keep running, and a call a timer makes meanwhile waits for its turn. The outcome
// (ErrorCode, ErrorMessage, AutoCommit) is recorded on the calling thread once the call ends.
// Every wait for the server is bounded by TimeoutSeconds, so a vanished server gives an error,
// not a hang. The password is sent only as a salted proof and is never logged.
#include "platform/Database.h"
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace platform {

namespace cubesql {
class CubeSQLChannel;
class CubeSQLRequest;
struct CubeSQLReply;
} // namespace cubesql

class CubeSQLServer : public Database {
public:
    CubeSQLServer();
    ~CubeSQLServer() override;
    CubeSQLServer(const CubeSQLServer &) = delete;
    CubeSQLServer &operator=(const CubeSQLServer &) = delete;

    QString Host;
    QString UserName;
    QString Password;
    int64_t Port = 4430;
    // True while the server commits each statement by itself. Kept in step with the
    // "SET AUTOCOMMIT TO ON|OFF" statements that succeed on this connection.
    bool AutoCommit = true;
    // The connection's timeout: announced to the server in every request, and the longest
    // silence of the server while a reply is awaited (the login waits at most 5 seconds). When
    // a statement's reply does not come in time, whether the server carried it out is unknown.
    int TimeoutSeconds = int(cubesql::kDefaultTimeoutSeconds);

    bool Connect() override;
    void Close() override;
    void SQLExecute(const QString &statement) override;
    RecordSetRef SQLSelect(const QString &query) override;
    void Commit() override;
    void Rollback() override;
    void InsertRecord(const QString &table, const DatabaseRecord &record) override;
    RecordSetRef TableSchema() override;
    RecordSetRef FieldSchema(const QString &table) override;
    int64_t LastRowID() override;

    bool IsConnected() const;

private:
    // One exchange with the server, with the channel to itself and off the UI thread.
    cubesql::Failure serialised(const std::function<cubesql::Failure()> &work);
    bool record(const cubesql::Failure &failure);
    // The exchanges themselves; they run with the channel held and record nothing.
    cubesql::Failure openAndLogin();
    cubesql::Failure login();
    void sayGoodbye();
    cubesql::Failure execute(const QString &statement);
    cubesql::Failure select(const QString &query, RecordSetRef &result);
    cubesql::Failure readCursor(cubesql::CubeSQLReply &reply, RecordSetRef &result);

    void trackAutoCommit(const QString &statement);
    int replyTimeoutMs() const;
    cubesql::CubeSQLRequest request(uint8_t command, uint8_t selector) const;
    QByteArray sqlRequest(uint8_t command, const QString &sql) const;
    cubesql::Failure statementFailure(const cubesql::Failure &failure) const;

    std::unique_ptr<cubesql::CubeSQLChannel> channel_;
};

} // namespace platform
