// Start-up of QuorSQLite: one running program per user. A start with files while the program
// runs hands them over and ends; otherwise this start becomes the program.
#include "app/App.h"
#include "app/SessionSaveRequest.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/QuitFromOutside.h"
#include "platform/ui/Quitting.h"
#include "platform/system/TerminationSignals.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QSessionManager>

#include <cstdio>
#include <cstdlib>

namespace {
// The session manager's request as the program's answer to it sees it.
class SessionManagerRequest : public SessionSaveRequest {
public:
    explicit SessionManagerRequest(QSessionManager &manager) : manager_(manager) {}
    bool allowsInteraction() override { return manager_.allowsInteraction(); }
    void cancel() override { manager_.cancel(); }

private:
    QSessionManager &manager_;
};

// The file arguments as absolute paths (a second start may run in another folder).
QStringList fileArguments(const QStringList &arguments)
{
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        files << QFileInfo(arguments[i]).absoluteFilePath();
    return files;
}

// How long the end waits for a large table's rows to be freed on their own thread (a million
// rows take well under a second).
constexpr int kReleasesBoundMs = 20000;

int runProgram(int argc, char **argv)
{
    platform::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorSQLite"));
    QApplication::setApplicationVersion(QStringLiteral(QS_VERSION));
    const QStringList files = fileArguments(QApplication::arguments());

    platform::SingleInstance single(QStringLiteral("quorsqlite"));
    if (single.HandOver(files))
        return 0;
    App app;
    single.FilesArrived = [&app](const QStringList &handed) {
        if (handed.isEmpty())
            app.Reopen();
        else
            app.OpenDocuments(handed);
    };
    single.Listen();
    // The end of the desktop session ends the program as its Quit command does.
    platform::TerminationSignals termination(
        [] { platform::Quitting::Request(platform::Quitting::Reason::SessionEnd); });
    // So does the session manager's word that the session ends.
    platform::QuitFromOutside quitFromOutside;
    application.installEventFilter(&quitFromOutside);
    // A session manager that asks to save first gets the questions Quit asks.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app, [&app](QSessionManager &manager) {
        SessionManagerRequest request(manager);
        app.CommitDataRequested(request);
        manager.release();
    });
    app.StartUp(files);
    return platform::Quitting::Exec();
}
} // namespace

int main(int argc, char **argv)
{
    const int code = runProgram(argc, argv);
    // The rows of the grids just closed may still be freed on threads of their own, into the
    // block pool that the static destructors end: those wait until they have finished. A thread
    // that runs past the bound keeps them from running at all (the system takes the memory).
    if (!platform::MemoryBudget::AwaitReleases(kReleasesBoundMs)) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
