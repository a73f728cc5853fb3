/*
 * Passes a window's reads and their follow-up to the one installed runner, or runs them in place
 * through ReadWay when none is installed. The public starters differ in what they ask for: where
 * the work runs, and whether a throw goes to the follow-up or to the handler. readThenShow also
 * notes the connection's state before the read and checks it in the follow-up, so a reply cut
 * short is told instead of shown.
 */
#include "mainwindow/WindowReads.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/ui/UI.h"

#include <memory>
#include <utility>

namespace {
// A function-local static is built on first call, so install() works even while other static
// objects are still being initialised.
WindowReads::Run &installed()
{
    static WindowReads::Run run;
    return run;
}

void run(MainWindowBase &window, WindowReads::Reads reads, WindowReads::Apply apply, ReadWay::Thrown thrown,
         ReadWay::Where where)
{
    // The in-place branch has no choice of thread, so `where` has no effect there.
    if (installed())
        installed()(window, std::move(reads), std::move(apply), thrown, where);
    else
        ReadWay::inPlace(window, reads, apply, thrown);
}

} // namespace

bool WindowReads::serverConnected(const MainWindowBase &window)
{
    return window.AMConnectedtoServer && window.myServerdb && window.myServerdb->IsConnected();
}

QString WindowReads::lostUnder(MainWindowBase &window, bool wasConnected, const QString &lastFailure)
{
    if (!wasConnected || !window.showserverconnectionlost())
        return QString();
    return lastFailure.isEmpty() ? QStringLiteral("The connection to the server was lost.") : lastFailure;
}

void WindowReads::install(Run run) { installed() = std::move(run); }

void WindowReads::start(MainWindowBase &window, Reads reads, Apply apply)
{
    run(window, std::move(reads), std::move(apply), ReadWay::Thrown::ToApply, ReadWay::Where::OnTheTask);
}

void WindowReads::startForServer(MainWindowBase &window, Reads reads, Apply apply)
{
    if (!window.mySuperDb)
        return;
    run(window, std::move(reads), std::move(apply), ReadWay::Thrown::ToApply, ReadWay::Where::ByConnection);
}

void WindowReads::readThenShow(MainWindowBase &window, const QString &listName, MainWindowPage::Read read,
                               std::function<void()> then)
{
    if (!window.mySuperDb)
        return;
    // Shared holders carry the results from the read to the follow-up, which may run after this
    // function has returned.
    auto show = std::make_shared<MainWindowPage::Show>();
    auto failure = std::make_shared<QString>();
    // Taken before the read starts: asked afterwards, a connection lost during the read would look
    // like one lost earlier.
    const bool wasConnected = serverConnected(window);
    // On a local file a throw leaves for the command's handler; on a server what it left to say
    // is told, as on the interface thread.
    run(
        window,
        [read = std::move(read), show, failure](SuperDatabaseClass &db) {
            *show = read(db);
            *failure = db.errorcode() != 0 ? db.errormessage() : QString();
        },
        [show, failure, wasConnected, listName, then = std::move(then)](MainWindowBase &owner, const QString &fault) {
            // The fault is checked first, since a read that threw has set neither *show nor
            // *failure.
            if (!fault.isEmpty()) {
                platform::ui().MsgBox(fault);
                return;
            }
            if (const QString lost = lostUnder(owner, wasConnected, *failure); !lost.isEmpty()) {
                platform::ui().MsgBox(QStringLiteral("Unable to get ") + listName +
                                      QStringLiteral(" from the server: ") + lost);
                return;
            }
            // A read may give back an empty Show; `then` is skipped with it.
            if (!*show)
                return;
            (*show)();
            if (then)
                then();
        },
        ReadWay::Thrown::ToTheHandler, ReadWay::Where::ByConnection);
}
