#pragma once
// Client of a cubeSQL server: the native protocol, version 4, unencrypted, with compressed
// replies. Behaves as the runtime's Database: each call records ErrorCode/ErrorMessage (the
// server's code and text, or a client code from 800 up, see CubeSQLProtocol.h).
//
//   closed --Connect() ok--> connected --Close(), or a lost/timed-out connection--> closed
//
// Statements go as EXECUTE, queries as SELECT; the server answers one request at a time, so a
// connection is used by one thread at a time (the window's facade serialises it). Every wait
// for the server is bounded by TimeoutSeconds, so a vanished server gives an error, not a hang.
// The password is sent only as a salted proof and is never logged.
#include "platform/Database.h"

#include <QtCore/QString>

#include <memory>

namespace platform {

namespace cubesql {
class CubeSQLChannel;
struct Failure;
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
    // Longest wait for one reply of the server (the login waits at most 5 seconds).
    int TimeoutSeconds = 60;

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
    bool login();
    bool fail(const cubesql::Failure &failure);
    RecordSetRef failQuery(const cubesql::Failure &failure);
    void trackAutoCommit(const QString &statement);
    int replyTimeoutMs() const;

    std::unique_ptr<cubesql::CubeSQLChannel> channel_;
};

} // namespace platform
