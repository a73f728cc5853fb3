#pragma once
// The test's session manager (support/sessionmanager/SessionManagerTool.cpp) as its own
// process: the address a program finds it by (SESSION_MANAGER), the requests a desktop's session
// manager sends when the session ends, and what its clients answered, line by line.
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TestSessionManager {
public:
    // Starts the tool at `path`; false (the reason in error()) when it named no address.
    bool start(const QString &path);
    QString address() const { return address_; }
    QString error() const { return error_; }
    // One request for every client: save, save-none, cancelled, die.
    void send(const QString &request);
    // Waits until a client has told `line` (a line of the tool's: registered, interact-request,
    // interact-done 0|1, save-done 0|1, closed); true when it was told.
    bool waitFor(const QString &line, int timeoutMs);
    // Whether `line` was told so far.
    bool told(const QString &line);
    QStringList lines() const { return lines_; }

private:
    void readLines();

    QProcess process_;
    QString address_;
    QString error_;
    QStringList lines_;
};
