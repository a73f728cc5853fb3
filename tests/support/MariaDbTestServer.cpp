/*
 * Runs a private database server as a child process and talks to it in two ways: tests connect
 * over TCP with the feedback account, while this class uses short-lived root connections over the
 * socket. start() finds the programs, fills the data directory, launches the server, polls until
 * it answers and then creates the database and the account. The helper queries name that database
 * when they connect, so they work only after start() has succeeded.
 */
#include "support/MariaDbTestServer.h"

#include <mysql.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>

#include <unistd.h>
#include <pwd.h>

namespace {
// The effective user's name, given to both programs as --user. It matters when the tests run as
// root, since the server refuses to run as root unless told so by name.
QString currentUser()
{
    const passwd *entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// An administrator connection over the server's socket; closed with the object.
struct AdminConnection {
    MYSQL *handle = mysql_init(nullptr);
    bool open(const QString &socket, const char *database)
    {
        const QByteArray path = socket.toLocal8Bit();
        // A null host together with a socket path keeps the connection local, so the port of 0
        // plays no part. The empty password works because the installer is told to set root up
        // with normal authentication.
        return handle && mysql_real_connect(handle, nullptr, "root", "", database, 0, path.constData(), 0);
    }
    ~AdminConnection()
    {
        if (handle)
            mysql_close(handle);
    }
};
} // namespace

MariaDbTestServer::MariaDbTestServer() = default;

MariaDbTestServer::~MariaDbTestServer()
{
    // The server must be gone before folder_ is destroyed, as its data files and socket lie there.
    // It gets 20 seconds to shut down in order and is killed after that.
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(20000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

QString MariaDbTestServer::findProgram(const QStringList &names)
{
    const QStringList places = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin")};
    // Names are tried in order of preference, each on the PATH first and then in the fixed places,
    // because the sbin folders are often not on an ordinary user's PATH.
    for (const QString &name : names) {
        QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty())
            found = QStandardPaths::findExecutable(name, places);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

int MariaDbTestServer::freePort()
{
    QTcpServer probe;
    // Listening on port 0 lets the system pick an unused port. The probe closes on return, which
    // frees the number for the server; 0 means that listening failed.
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool MariaDbTestServer::initialiseDataDirectory(const QString &installer)
{
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // The server's programs accept --no-defaults only as the first argument; it keeps the
    // machine's own configuration files from changing the test server.
    install.start(installer,
                  {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + folder_.filePath("data"),
                   QStringLiteral("--user=") + currentUser(),
                   QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db")});
    if (!install.waitForFinished(120000) || install.exitCode() != 0) {
        error_ = QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.readAll());
        return false;
    }
    return true;
}

bool MariaDbTestServer::start()
{
    const QString daemon = findProgram({QStringLiteral("mariadbd"), QStringLiteral("mysqld")});
    const QString installer = findProgram({QStringLiteral("mariadb-install-db"), QStringLiteral("mysql_install_db")});
    if (daemon.isEmpty() || installer.isEmpty()) {
        error_ = QStringLiteral("MariaDB server not installed (mariadbd and mariadb-install-db are needed; "
                                "scripts/setup installs mariadb-server)");
        return false;
    }
    if (!folder_.isValid() || !initialiseDataDirectory(installer))
        return false;
    port_ = freePort();
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(daemon, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + folder_.filePath("data"),
                           QStringLiteral("--socket=") + folder_.filePath("mysqld.sock"),
                           QStringLiteral("--pid-file=") + folder_.filePath("mysqld.pid"),
                           QStringLiteral("--port=%1").arg(port_), QStringLiteral("--bind-address=127.0.0.1"),
                           QStringLiteral("--user=") + currentUser(), QStringLiteral("--skip-name-resolve"),
                           QStringLiteral("--innodb-buffer-pool-size=16M"), QStringLiteral("--skip-log-bin")});
    if (!server_.waitForStarted(10000)) {
        error_ = QStringLiteral("mariadbd did not start: ") + daemon;
        return false;
    }
    // waitForStarted shows only that the process was launched; the server accepts connections some
    // time later.
    if (!waitUntilReady())
        return false;
    // The bare % is no place marker for arg(), so it stays as the SQL wildcard for any host:
    // 'feedback'@'%'.
    const QString account = QStringLiteral("'%1'@'%'").arg(user());
    AdminConnection admin;
    if (!admin.open(folder_.filePath("mysqld.sock"), nullptr))
        return false;
    // The order counts: the account has to exist before rights are granted to it. The first
    // statement that fails ends the start with the server's message.
    for (const QString &sql : {QStringLiteral("CREATE DATABASE feedback CHARACTER SET utf8mb4"),
                               QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(account, password()),
                               QStringLiteral("GRANT ALL ON feedback.* TO %1").arg(account)}) {
        if (mysql_query(admin.handle, sql.toUtf8().constData()) != 0) {
            error_ = QString::fromUtf8(mysql_error(admin.handle));
            return false;
        }
    }
    return true;
}

bool MariaDbTestServer::waitUntilReady()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        // A server that has exited will never answer, so its output is reported at once instead of
        // after the full minute.
        if (server_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("mariadbd stopped: ") + QString::fromLocal8Bit(server_.readAll());
            return false;
        }
        // Made anew on each round, so a failed handle is closed before the next try and never used
        // again.
        AdminConnection probe;
        if (probe.open(folder_.filePath("mysqld.sock"), nullptr))
            return true;
        QThread::msleep(100);
    }
    error_ = QStringLiteral("mariadbd did not become ready: ") + QString::fromLocal8Bit(server_.readAll());
    return false;
}

bool MariaDbTestServer::execute(const QString &sql)
{
    AdminConnection admin;
    if (!admin.open(folder_.filePath("mysqld.sock"), "feedback"))
        return false;
    return mysql_query(admin.handle, sql.toUtf8().constData()) == 0;
}

QStringList MariaDbTestServer::queryRow(const QString &sql)
{
    QStringList row;
    AdminConnection admin;
    if (!admin.open(folder_.filePath("mysqld.sock"), "feedback"))
        return row;
    mysql_options(admin.handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // Makes the server send its texts in the encoding that fromUtf8 expects below.
    mysql_set_character_set(admin.handle, "utf8mb4");
    if (mysql_query(admin.handle, sql.toUtf8().constData()) != 0)
        return row;
    MYSQL_RES *result = mysql_store_result(admin.handle);
    // Null also for a statement that yields no result set, such as an UPDATE.
    if (!result)
        return row;
    if (MYSQL_ROW values = mysql_fetch_row(result)) {
        // The lengths come from the server, so a value with a zero byte inside is not cut short
        // there.
        const unsigned long *lengths = mysql_fetch_lengths(result);
        for (unsigned i = 0; i < mysql_num_fields(result); ++i)
            row << (values[i] ? QString::fromUtf8(values[i], int(lengths[i])) : QString());
    }
    // The values point into the result, so it is freed only after they have been copied into the
    // row.
    mysql_free_result(result);
    return row;
}
