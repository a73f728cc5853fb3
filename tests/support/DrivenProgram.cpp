/*
 * Runs a built program as a child process and steers it over a local socket on which the test is
 * the server and the input device inside the program is the client. A command goes out as one line
 * and its answer comes back as one line; windows() asks for a JSON report that the waiting and
 * lookup functions then work on. start() has to succeed before commands get answers, since it
 * makes the server, the process and the connection in that order. Waits for the device run the
 * test's own event loop, so the socket is served meanwhile.
 */
#include "support/DrivenProgram.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>

namespace {
// The program ends with the test program, however that ends (a stuck test ended by its watch
// included): a program left behind would hold the test's output open and the run with it.
void endWithTheTest(QProcess &process)
{
    // Runs in the child between fork and exec; the setting outlives the exec. Linux sends the
    // signal when the thread that started the child ends, so that thread has to live as long as
    // the program is needed.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}
} // namespace

// All paths derive from `root`: "/tmp/t" gives "/tmp/t/home", "/tmp/t/runtime" and
// "/tmp/t/device.socket". Keep `root` short, as Linux limits a socket's path to about 108 bytes.
DrivenProgram::DrivenProgram(const QString &program, const QString &plugins, const QString &root)
    : program_(program), plugins_(plugins), home_(root + QStringLiteral("/home")),
      runtime_(root + QStringLiteral("/runtime")), socketName_(root + QStringLiteral("/device.socket"))
{
    QDir().mkpath(home_);
    // The session's runtime folder exists and is the user's own, as a desktop makes it.
    QDir().mkpath(runtime_);
    // Qt complains about a runtime folder that others can enter, so the mode is set whatever the
    // umask left.
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

DrivenProgram::~DrivenProgram()
{
    // process_ is null when start() was never called or could not listen.
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

QProcessEnvironment DrivenProgram::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       display_.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    if (!display_.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display_);
    // Taken out first because the copied system environment may name the session the tests run in.
    environment.remove(QStringLiteral("SESSION_MANAGER"));
    if (!sessionManager_.isEmpty())
        environment.insert(QStringLiteral("SESSION_MANAGER"), sessionManager_);
    environment.insert(QStringLiteral("HOME"), home_);
    // The XDG folders are set beside HOME because inherited values would win over it and lead out
    // of the test's home.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_ + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_ + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_ + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    // The user's own keychain is never reached.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + runtime_ + QStringLiteral("/no-bus"));
    return environment;
}

bool DrivenProgram::start(const QString &folder, const QStringList &arguments)
{
    // A socket file left by a run that was killed would make listen() fail with the address in
    // use.
    QLocalServer::removeServer(socketName_);
    server_ = std::make_unique<QLocalServer>();
    if (!server_->listen(socketName_))
        return false;
    QProcessEnvironment environment = this->environment();
    // Only this start gets the device's variables; environment() leaves them out, so startAgain()
    // does not set them.
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), plugins_);
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("quorsqlite-test-input"));
    environment.insert(QStringLiteral("QS_INPUT_DRIVER_SOCKET"), socketName_);
    QDir().mkpath(folder);
    process_ = std::make_unique<QProcess>();
    endWithTheTest(*process_);
    process_->setProcessEnvironment(environment);
    process_->setWorkingDirectory(folder);
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    process_->start(program_, arguments);
    if (!process_->waitForStarted(10000))
        return false;
    // A started process is not enough: the connection shows that the plugin was loaded and runs.
    if (!QTest::qWaitFor([this] { return server_->hasPendingConnections(); }, 30000))
        return false;
    // The socket is a child of server_, which deletes it; device_ must not be deleted here.
    device_ = server_->nextPendingConnection();
    return true;
}

// The process is returned even when it did not start within 10 s, so the caller looks at its
// state.
std::unique_ptr<QProcess> DrivenProgram::startAgain(const QString &folder, const QStringList &arguments) const
{
    auto again = std::make_unique<QProcess>();
    endWithTheTest(*again);
    again->setProcessEnvironment(environment());
    again->setWorkingDirectory(folder);
    again->setProcessChannelMode(QProcess::ForwardedChannels);
    again->start(program_, arguments);
    again->waitForStarted(10000);
    return again;
}

// An empty result stands for no connection as well as for no answer in time.
QString DrivenProgram::send(const QString &command, int timeoutMs)
{
    if (!device_ || device_->state() != QLocalSocket::ConnectedState)
        return {};
    device_->write(command.toUtf8() + '\n');
    device_->flush();
    if (!QTest::qWaitFor([this] { return device_->canReadLine(); }, timeoutMs))
        return {};
    return QString::fromUtf8(device_->readLine()).trimmed();
}

// A click on a menu item or control not there yet is tried again for a while: a submenu opens, and
// a window lays out its controls, a moment after the input that asks for it, later on a busy
// machine. What never comes is still an error, seconds later.
bool DrivenProgram::act(const QString &command)
{
    constexpr int kAppearanceMs = 10000;
    lastAnswer = send(command);
    // Other commands are judged by their first answer and sent once.
    if (!command.startsWith(QLatin1String("click ")))
        return lastAnswer == QLatin1String("ok");
    (void)QTest::qWaitFor(
        [&] {
            // Any other answer ends the retries, so a delivered click is not sent twice and a
            // different refusal is reported at once.
            if (!lastAnswer.startsWith(QLatin1String("error: nothing named")))
                return true;
            QTest::qWait(50);
            lastAnswer = send(command);
            return false;
        },
        kAppearanceMs);
    // Judged by the last answer, not by the wait's result, so a click delivered just as the time
    // ran out still counts.
    return lastAnswer == QLatin1String("ok");
}

// No answer, or one that is not JSON, parses to an empty object, so an empty list can also mean
// that the device did not reply.
DrivenProgram::Windows DrivenProgram::windows()
{
    Windows shown;
    const QJsonObject report = QJsonDocument::fromJson(send(QStringLiteral("windows")).toUtf8()).object();
    for (const QJsonValue &value : report.value(QLatin1String("windows")).toArray()) {
        const QJsonObject window = value.toObject();
        // Filled by position: the order here has to follow the fields of Shown. A key the report
        // lacks gives an empty text or false.
        shown.push_back(
            {window.value(QLatin1String("id")).toString(), window.value(QLatin1String("class")).toString(),
             window.value(QLatin1String("name")).toString(), window.value(QLatin1String("title")).toString(),
             window.value(QLatin1String("parent")).toString(), window.value(QLatin1String("current")).toString(),
             window.value(QLatin1String("active")).toBool(), window.value(QLatin1String("native")).toString(),
             window.value(QLatin1String("text")).toString()});
    }
    return shown;
}

bool DrivenProgram::waitFor(const std::function<bool(const Windows &)> &shows, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            // The pause comes before the first question too, which gives the last input a moment
            // to take effect and keeps the polling from flooding the program.
            QTest::qWait(50);
            return shows(windows());
        },
        timeoutMs);
}

bool DrivenProgram::waitForOrTell(const std::function<bool(const Windows &)> &shows, const char *what)
{
    if (waitFor(shows))
        return true;
    // The windows are asked for anew, so the message can show a later state than the one `shows`
    // last refused.
    ADD_FAILURE() << "never shown: " << what << "; shown: " << describe(windows()).toStdString()
                  << (process().state() == QProcess::NotRunning ? " (the program ended)" : "");
    return false;
}

// The first match wins. The pointer leads into `windows`, so the caller keeps that list alive and
// unchanged while using it; null when none matches.
const DrivenProgram::Shown *DrivenProgram::titled(const Windows &windows, const QString &title)
{
    for (const Shown &window : windows)
        if (window.title == title)
            return &window;
    return nullptr;
}

const DrivenProgram::Shown *DrivenProgram::withId(const Windows &windows, const QString &id)
{
    for (const Shown &window : windows)
        if (window.id == id)
            return &window;
    return nullptr;
}

const DrivenProgram::Shown *DrivenProgram::active(const Windows &windows)
{
    for (const Shown &window : windows)
        if (window.active)
            return &window;
    return nullptr;
}

int DrivenProgram::count(const Windows &windows, const QString &className)
{
    int n = 0;
    for (const Shown &window : windows)
        n += window.className == className ? 1 : 0;
    return n;
}

QString DrivenProgram::describe(const Windows &windows)
{
    QStringList out;
    // An active dialog "Open" with id 4 and parent 1 reads: QDialog 4 "Open" active of 1. One
    // arg() call fills all places together, so a title that holds "%4" stays as it is.
    for (const Shown &window : windows)
        out << QStringLiteral("%1 %2 \"%3\"%4%5")
                   .arg(window.className, window.id, window.title,
                        window.active ? QStringLiteral(" active") : QString(),
                        window.parent.isEmpty() ? QString() : QStringLiteral(" of ") + window.parent);
    return out.join(QStringLiteral("; "));
}
