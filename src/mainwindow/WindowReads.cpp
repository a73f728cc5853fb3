#include "mainwindow/WindowReads.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/UI.h"

#include <memory>
#include <utility>

namespace {
WindowReads::Run &installed()
{
    static WindowReads::Run run;
    return run;
}

void run(MainWindowBase &window, WindowReads::Reads reads, WindowReads::Apply apply, ReadWay::Thrown thrown,
         ReadWay::Where where)
{
    if (installed())
        installed()(window, std::move(reads), std::move(apply), thrown, where);
    else
        ReadWay::inPlace(window, reads, apply, thrown);
}
} // namespace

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

void WindowReads::readThenShow(MainWindowBase &window, MainWindowPage::Read read, std::function<void()> then)
{
    if (!window.mySuperDb)
        return;
    auto show = std::make_shared<MainWindowPage::Show>();
    // On a local file a throw leaves for the command's handler; on a server what it left to say
    // is told, as on the interface thread.
    run(
        window, [read = std::move(read), show](SuperDatabaseClass &db) { *show = read(db); },
        [show, then = std::move(then)](MainWindowBase &, const QString &fault) {
            if (!fault.isEmpty())
                platform::ui().MsgBox(fault);
            if (!fault.isEmpty() || !*show)
                return;
            (*show)();
            if (then)
                then();
        },
        ReadWay::Thrown::ToTheHandler, ReadWay::Where::ByConnection);
}
