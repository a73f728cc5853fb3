#pragma once
// The built program started as its own process, as a desktop starts it (offscreen, in a fresh
// home, with the session's runtime folder), with the test's input device loaded into it
// (support/inputdriver): the test presses keys and clicks through the device and reads back what
// the program shows, its windows, their titles and which is active.
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

class DrivenProgram {
public:
    // A window the program shows, as the device reports it.
    struct Shown {
        QString id; // stays the window's own while it lives
        QString className;
        QString name;
        QString title;
        QString parent;  // the id of the window it belongs to
        QString current; // a menu's highlighted item
        bool active = false;
        QString native; // the window system's id of the window (an X window's number)
        QString text;   // what a message box says
    };
    using Windows = std::vector<Shown>;

    // `program`: the built executable; `plugins`: the folder that holds generic/<the device>;
    // `root`: a folder of the test's own, where the home and the runtime folder are made.
    DrivenProgram(const QString &program, const QString &plugins, const QString &root);
    ~DrivenProgram();
    DrivenProgram(const DrivenProgram &) = delete;
    DrivenProgram &operator=(const DrivenProgram &) = delete;

    // The program runs on the X display `display` (the desktop's own platform) instead of offscreen.
    void setDisplay(const QString &display) { display_ = display; }
    // The program finds the session manager at `address` (SESSION_MANAGER); by default it finds
    // none, whatever session the tests run in.
    void setSessionManager(const QString &address) { sessionManager_ = address; }

    // Starts the program with `arguments` in `folder` and waits for its device to report in.
    bool start(const QString &folder, const QStringList &arguments);
    // The same program started again, as a second start from a desktop is (no device in it).
    std::unique_ptr<QProcess> startAgain(const QString &folder, const QStringList &arguments) const;

    // Sends one device command; the answer ("ok" for an input delivered), or empty when none came.
    QString send(const QString &command, int timeoutMs = 20000);
    // Sends an input command; false (and the answer kept in lastAnswer) when it was refused.
    bool act(const QString &command);
    Windows windows();
    // Asks for the windows until `shows` holds for them (true) or `timeoutMs` passed.
    bool waitFor(const std::function<bool(const Windows &)> &shows, int timeoutMs = 20000);
    // The same; when `shows` never holds, the test fails naming `what` and what was shown.
    bool waitForOrTell(const std::function<bool(const Windows &)> &shows, const char *what);

    QProcess &process() { return *process_; }
    QString lastAnswer;

    // What the device's reports mean.
    static const Shown *titled(const Windows &windows, const QString &title);
    static const Shown *withId(const Windows &windows, const QString &id);
    static const Shown *active(const Windows &windows);
    static int count(const Windows &windows, const QString &className);
    static QString describe(const Windows &windows);

private:
    QProcessEnvironment environment() const;

    QString program_;
    QString plugins_;
    QString home_;
    QString runtime_;
    QString socketName_;
    QString display_;
    QString sessionManager_;
    std::unique_ptr<QLocalServer> server_;
    QLocalSocket *device_ = nullptr;
    std::unique_ptr<QProcess> process_;
};
