#pragma once
// Keeps one running program per user: a later start hands the files it was given to the
// running one over a local socket and ends. The socket is the user's own (a per-user name in
// the user's runtime folder, created owner-only), so no other user can hand files in.
//
// Message: the file paths as a QStringList in a QDataStream; the running program answers one
// byte once it has the whole list, which tells the sender that the hand-over succeeded.
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the program (tests pass their own, so they never meet a real program).
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket's full name for `key`, per user.
    static QString serverName(const QString &key);

    // Hands `files` to a running program; true when one took them (this start then ends).
    bool HandOver(const QStringList &files, int timeoutMs = 3000) const;
    // Becomes the running program: listens for later starts. A socket left behind by a
    // program that ended without cleaning up is replaced. False when listening failed.
    bool Listen();

    // Raised on the UI thread with the files a later start handed over (possibly none: a
    // start without files asks the running program to show itself).
    std::function<void(const QStringList &files)> FilesArrived;

private:
    void accept();
    void readFrom(QLocalSocket *socket);

    QString name_;
    QLocalServer *server_ = nullptr;
};

} // namespace platform
