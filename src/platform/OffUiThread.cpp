#include "platform/OffUiThread.h"

#include "platform/WaitDialog.h"
#include "platform/Window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <atomic>
#include <exception>
#include <thread>

namespace platform {

namespace {
// How long a wait runs before it shows itself: most replies come well before.
constexpr int kShowWaitAfterMs = 400;

void quitLater()
{
    QTimer::singleShot(0, qApp, [] {
        if (Window::CloseAllWindows())
            QCoreApplication::quit();
    });
}
} // namespace

void runOffUiThread(const std::function<void()> &work, const std::function<void()> &cancel)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    bool quit = false;
    if (!done) {
        if (qobject_cast<QApplication *>(app)) {
            WaitDialog wait(cancel, kShowWaitAfterMs);
            loop.exec();
            quit = wait.quitRequested();
        } else {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    worker.join();
    if (quit)
        quitLater();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform
