#include "platform/ui/GuardedApplication.h"

#include "platform/memory/MemoryBudget.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"

#include <QtCore/QPointer>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>

#include <new>

namespace platform {

// Qt's painting splits large fills over the global thread pool and waits for the parts. With
// no memory left a part may never run, and the window would hang in its paint: one thread in
// the pool keeps painting on the user-interface thread, where a failed allocation is caught.
GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        refuse();
        return true;
    } catch (const RuntimeException &fault) {
        tellFault(receiver, QString::fromLatin1(fault.what()));
        return true;
    }
}

namespace {
GuardedApplication::FaultHandler &faultHandler()
{
    static GuardedApplication::FaultHandler handler;
    return handler;
}
} // namespace

void GuardedApplication::SetFaultHandler(FaultHandler handler) { faultHandler() = std::move(handler); }

QString GuardedApplication::FaultMessage(const QString &kind)
{
    return QStringLiteral("An internal error (%1) stopped what was under way; it was not done.").arg(kind);
}

// As for memory: told from the event loop, once while the message is up.
void GuardedApplication::tellFault(QObject *receiver, const QString &kind)
{
    if (tellingFault_)
        return;
    tellingFault_ = true;
    QTimer::singleShot(0, this, [this, target = QPointer<QObject>(receiver), kind] {
        if (faultHandler())
            faultHandler()(target.data(), kind);
        else
            ui().MsgBox(FaultMessage(kind));
        tellingFault_ = false;
    });
}

void GuardedApplication::TellFault(QObject *receiver, const QString &kind)
{
    if (auto *application = dynamic_cast<GuardedApplication *>(QCoreApplication::instance()))
        application->tellFault(receiver, kind);
    else if (faultHandler())
        faultHandler()(receiver, kind);
    else
        ui().MsgBox(FaultMessage(kind));
}

QString GuardedApplication::RefusedMessage()
{
    return QStringLiteral("There is not enough memory left for this, so it was not done. Close a table or a "
                          "window, or load fewer rows (Get with a limit and a start), and try again.");
}

void GuardedApplication::RefuseForMemory()
{
    if (auto *application = dynamic_cast<GuardedApplication *>(QCoreApplication::instance()))
        application->refuse();
}

// The message is shown from the event loop, after the failed event has unwound: a box opened
// inside it would run its own loop on top of the half-done event.
void GuardedApplication::refuse()
{
    MemoryBudget::GiveBackUnused();
    if (telling_)
        return;
    telling_ = true;
    QTimer::singleShot(0, this, [this] {
        ui().MsgBox(RefusedMessage());
        telling_ = false;
    });
}

} // namespace platform
