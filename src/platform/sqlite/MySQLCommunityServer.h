#pragma once
// A connection to a MySQL or MariaDB server over MariaDB Connector/C, as far as the program
// needs one: connect with host, port, database and account, and insert one record. Values
// travel as bound parameters of a prepared statement, never inside the statement text.
//
//   created --Connect() true--> connected --(destructor / Close)--> closed
//              false: ErrorCode/ErrorMessage tell why
#include <QtCore/QString>

#include <cstdint>

struct st_mysql;

namespace platform {

class DatabaseRecord;

class MySQLCommunityServer {
public:
    MySQLCommunityServer();
    ~MySQLCommunityServer();
    MySQLCommunityServer(const MySQLCommunityServer &) = delete;
    MySQLCommunityServer &operator=(const MySQLCommunityServer &) = delete;

    QString Host;
    QString DatabaseName;
    QString UserName;
    QString Password;
    int Port = 3306;
    // Seconds to wait for the server to answer a connection attempt.
    int ConnectTimeout = 10;

    // Opens the connection; false when it cannot be made (ErrorMessage says why).
    bool Connect();
    void Close();
    // Inserts one row of `table` from the record's columns, each bound as text.
    void InsertRecord(const QString &table, const DatabaseRecord &record);

    // 0 when the last operation succeeded.
    int ErrorCode() const { return errorCode_; }
    QString ErrorMessage() const { return errorMessage_; }

    // A MySQL identifier in backquotes, inner backquotes doubled.
    static QString quoteIdentifier(const QString &name);

private:
    void setError(int code, const QString &message);
    void takeConnectionError();

    st_mysql *connection_ = nullptr;
    int errorCode_ = 0;
    QString errorMessage_;
};

} // namespace platform
