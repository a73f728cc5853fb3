#pragma once
// A real MariaDB server for tests: a fresh data directory made by mariadb-install-db in a
// temporary folder, mariadbd (or mysqld) on loopback with a free port and a socket in that
// folder, running as the current user; stopped and removed with the object. It makes the
// database "feedback" and an account that may use it over TCP.
//
//   start() --ok--> running (host/port/user/password for clients; execute, queryRow)
//   destructor --> server terminated, folder removed
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

class MariaDbTestServer {
public:
    MariaDbTestServer();
    ~MariaDbTestServer();

    // Starts the server; false with `error()` saying why (a missing binary names it).
    bool start();
    QString error() const { return error_; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return port_; }
    QString database() const { return QStringLiteral("feedback"); }
    QString user() const { return QStringLiteral("feedback"); }
    QString password() const { return QStringLiteral("feedback-pw"); }

    // Runs one statement as the administrator (through the socket), in `feedback`; false on error.
    bool execute(const QString &sql);
    // The first row of a query as texts (NULL as an empty text); empty when there is none.
    QStringList queryRow(const QString &sql);

private:
    static QString findProgram(const QStringList &names);
    static int freePort();
    bool initialiseDataDirectory(const QString &installer);
    bool waitUntilReady();

    QTemporaryDir folder_;
    QProcess server_;
    int port_ = 0;
    QString error_;
};
