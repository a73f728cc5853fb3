#include "platform/OffUiThread.h"

#include "platform/Quitting.h"
#include "platform/WaitDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {
// How long a wait runs before it shows itself: most replies come well before.
constexpr int kShowWaitAfterMs = 400;

// The wait of work on a background thread, shared by that thread and the user-interface
// thread. `cancel` is called only while the work runs: once `done`, what it would reach may be
// gone.
struct BackgroundWait {
    std::mutex mutex;
    bool done = false;
    std::function<void()> cancel;
    QPointer<WaitDialog> window; // user-interface thread only
};

void showBackgroundWait(const std::shared_ptr<BackgroundWait> &wait)
{
    {
        std::lock_guard lock(wait->mutex);
        if (wait->done)
            return;
    }
    wait->window = new WaitDialog(
        [wait] {
            std::lock_guard lock(wait->mutex);
            if (!wait->done)
                wait->cancel();
        },
        0, false);
}

// Runs `work` here while, after a moment, the user-interface thread shows its wait.
void runInBackground(QCoreApplication *app, const std::function<void()> &work, const std::function<void()> &cancel)
{
    auto wait = std::make_shared<BackgroundWait>();
    wait->cancel = cancel;
    QMetaObject::invokeMethod(
        app, [wait] { QTimer::singleShot(kShowWaitAfterMs, qApp, [wait] { showBackgroundWait(wait); }); },
        Qt::QueuedConnection);
    const auto ended = [&wait, app] {
        {
            std::lock_guard lock(wait->mutex);
            wait->done = true;
        }
        QMetaObject::invokeMethod(
            app, [wait] { delete wait->window.data(); }, Qt::QueuedConnection);
    };
    try {
        work();
    } catch (...) {
        ended();
        throw;
    }
    ended();
}
} // namespace

void runOffUiThread(const std::function<void()> &work, const std::function<void()> &cancel)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        if (cancel && qobject_cast<QApplication *>(app))
            runInBackground(app, work, cancel);
        else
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
            const Quitting::BoxShown shown(&wait); // a quit gives the wait up as its Cancel does
            loop.exec();
            quit = wait.quitRequested();
        } else {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    worker.join();
    if (quit)
        Quitting::Request(Quitting::Reason::Command);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform
