/*
 * The UI thread is taken to be the application object's own; other threads' work is queued to the
 * context or, without one, to the application object.
 */
#include "core/UiThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

bool isUiThread()
{
    auto *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void runOnUiThread(QObject *context, std::function<void()> work)
{
    if (isUiThread()) {
        work();
        return;
    }
    QObject *target = context ? context : QCoreApplication::instance();
    QMetaObject::invokeMethod(target, std::move(work), Qt::QueuedConnection);
}
