/*
 * Opens a MySQL connection and inserts records through prepared statements, sharing one connection
 * handle and one error code with its message. Connect and InsertRecord clear the error first and
 * fill it on failure, so it describes the latest of these calls. Between calls a null handle means
 * that there is no connection, and InsertRecord then reports an error without touching the
 * library.
 */
#include "platform/sqlite/MySQLCommunityServer.h"

#include "platform/sqlite/DatabaseRecord.h"

#include <mysql.h>

#include <QtCore/QStringList>

#include <vector>

namespace platform {

namespace {
// A local error code for a call made without a connection.
constexpr int notConnected = 2006;

// Closes a prepared statement on every path.
struct StatementCloser {
    MYSQL_STMT *stmt;
    ~StatementCloser()
    {
        // The handle is null when mysql_stmt_init failed, and then there is nothing to close.
        if (stmt)
            mysql_stmt_close(stmt);
    }
};
} // namespace

MySQLCommunityServer::MySQLCommunityServer() = default;

MySQLCommunityServer::~MySQLCommunityServer() { Close(); }

void MySQLCommunityServer::Close()
{
    if (connection_)
        mysql_close(connection_);
    // Nulling the handle lets Close run again without freeing it twice, as the destructor does
    // after a failed Connect.
    connection_ = nullptr;
}

QString MySQLCommunityServer::quoteIdentifier(const QString &name)
{
    QString doubled = name;
    // Inner quotes are doubled before the outer pair is added, so the outer pair stays single. A
    // three-character name with one backquote in it comes out six characters long.
    doubled.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + doubled + QLatin1Char('`');
}

void MySQLCommunityServer::setError(int code, const QString &message)
{
    errorCode_ = code;
    errorMessage_ = message;
}

void MySQLCommunityServer::takeConnectionError()
{
    setError(int(mysql_errno(connection_)), QString::fromUtf8(mysql_error(connection_)));
}

bool MySQLCommunityServer::Connect()
{
    // A repeated Connect would otherwise lose the earlier handle without closing it.
    Close();
    setError(0, QString());
    connection_ = mysql_init(nullptr);
    if (!connection_) {
        setError(notConnected, QStringLiteral("Out of memory"));
        return false;
    }
    const unsigned timeout = unsigned(ConnectTimeout);
    // Options count only when set after mysql_init and before mysql_real_connect. The character
    // set matches the UTF-8 bytes that InsertRecord sends.
    mysql_options(connection_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(connection_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray host = Host.toUtf8(), user = UserName.toUtf8(), password = Password.toUtf8(),
                     database = DatabaseName.toUtf8();
    if (!mysql_real_connect(connection_, host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), unsigned(Port), nullptr, 0)) {
        // The error must be read before Close, which frees the handle that holds it; Close leaves
        // the stored code and message alone.
        takeConnectionError();
        Close();
        return false;
    }
    return true;
}

void MySQLCommunityServer::InsertRecord(const QString &table, const DatabaseRecord &record)
{
    setError(0, QString());
    if (!connection_) {
        setError(notConnected, QStringLiteral("Not connected"));
        return;
    }
    QStringList names, marks;
    std::vector<QByteArray> values;
    // Names, marks and values grow together, so the nth question mark belongs to the nth value.
    for (const auto &column : record.columns()) {
        names << quoteIdentifier(column.first);
        marks << QStringLiteral("?");
        values.push_back(record.Column(column.first).toUtf8());
    }
    // One arg call with three strings fills the places in a single pass, so a "%2" inside a table
    // name is not replaced in turn.
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoteIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    StatementCloser statement{mysql_stmt_init(connection_)};
    if (!statement.stmt || mysql_stmt_prepare(statement.stmt, sql.constData(), sql.size()) != 0) {
        takeConnectionError();
        return;
    }
    // Both vectors get their full size up front and values no longer grows, because the binds keep
    // pointers into them that must hold until the statement has run.
    std::vector<MYSQL_BIND> binds(values.size());
    std::vector<unsigned long> lengths(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        binds[i] = MYSQL_BIND{};
        lengths[i] = static_cast<unsigned long>(values[i].size());
        binds[i].buffer_type = MYSQL_TYPE_STRING;
        binds[i].buffer = values[i].data();
        binds[i].buffer_length = lengths[i];
        binds[i].length = &lengths[i];
    }
    // Both calls return nonzero on failure, so a failed bind skips the execute. A record without
    // columns has nothing to bind and goes straight to it.
    if ((!binds.empty() && mysql_stmt_bind_param(statement.stmt, binds.data())) || mysql_stmt_execute(statement.stmt))
        setError(int(mysql_stmt_errno(statement.stmt)), QString::fromUtf8(mysql_stmt_error(statement.stmt)));
}

} // namespace platform
