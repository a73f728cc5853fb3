#include "mainwindow/WindowReads.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/UI.h"

#include <exception>
#include <memory>
#include <utility>

namespace {
WindowReads::Start &installed()
{
    static WindowReads::Start start;
    return start;
}

void runInPlace(MainWindowBase &window, const WindowReads::Reads &reads, const WindowReads::Apply &apply)
{
    // Held for the call: the reads may end in a facade the window no longer holds.
    const std::shared_ptr<SuperDatabaseClass> facade = window.mySuperDb;
    QString fault;
    try {
        if (facade)
            reads(*facade);
    } catch (const std::exception &e) {
        fault = QString::fromUtf8(e.what());
    }
    apply(window, fault);
}
} // namespace

void WindowReads::install(Start start) { installed() = std::move(start); }

void WindowReads::start(MainWindowBase &window, Reads reads, Apply apply)
{
    if (installed() && window.mySuperDb) {
        installed()(window, std::move(reads), std::move(apply));
        return;
    }
    runInPlace(window, reads, apply);
}

void WindowReads::startForServer(MainWindowBase &window, Reads reads, Apply apply)
{
    if (!window.mySuperDb)
        return;
    if (window.AMConnectedtoServer)
        start(window, std::move(reads), std::move(apply));
    else
        runInPlace(window, reads, apply);
}

void WindowReads::readThenShow(MainWindowBase &window, MainWindowPage::Read read, std::function<void()> then)
{
    if (!window.mySuperDb)
        return;
    if (!window.AMConnectedtoServer) {
        read (*window.mySuperDb)();
        if (then)
            then();
        return;
    }
    auto show = std::make_shared<MainWindowPage::Show>();
    start(
        window, [read = std::move(read), show](SuperDatabaseClass &db) { *show = read(db); },
        [show, then = std::move(then)](MainWindowBase &, const QString &fault) {
            // What the read that threw left to say is told, as on the interface thread.
            if (!fault.isEmpty())
                platform::ui().MsgBox(fault);
            if (!fault.isEmpty() || !*show)
                return;
            (*show)();
            if (then)
                then();
        });
}
