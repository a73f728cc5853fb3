#include "mainwindow/WindowReads.h"

#include "mainwindow/MainWindowBase.h"

#include <exception>
#include <utility>

namespace {
WindowReads::Start &installed()
{
    static WindowReads::Start start;
    return start;
}
} // namespace

void WindowReads::install(Start start) { installed() = std::move(start); }

void WindowReads::start(MainWindowBase &window, Reads reads, Apply apply)
{
    if (installed() && window.mySuperDb) {
        installed()(window, std::move(reads), std::move(apply));
        return;
    }
    QString fault;
    try {
        if (window.mySuperDb)
            reads(*window.mySuperDb);
    } catch (const std::exception &e) {
        fault = QString::fromUtf8(e.what());
    }
    apply(window, fault);
}
