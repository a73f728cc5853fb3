#include "platform/GuardedApplication.h"

#include "platform/MemoryBudget.h"
#include "platform/UI.h"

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
    }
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
