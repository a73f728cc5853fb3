#include "platform/ui/OffUiThread.h"

#include "platform/ui/NestedWaits.h"
#include "platform/ui/Quitting.h"
#include "platform/ui/WaitDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {
// How long a wait runs before it shows itself: most replies come well before.
constexpr int kShowWaitAfterMs = 400;

// A running wait, shared by the thread that waits and the user-interface thread. `cancel` is
// called at most once, and only while the work runs: once `done`, what it would reach may be
// gone.
struct RunningWait {
    std::mutex mutex;
    bool done = false;
    bool givenUp = false;
    std::function<void()> cancel;
    QPointer<QWidget> owner;
    QPointer<WaitDialog> window; // user-interface thread only

    void giveUp()
    {
        std::lock_guard lock(mutex);
        if (done || givenUp)
            return;
        givenUp = true;
        cancel();
    }
};

// Every wait that runs now, so that a quit can give them all up.
struct WaitRegistry {
    std::mutex mutex;
    std::vector<std::shared_ptr<RunningWait>> waits;
};

WaitRegistry &registry()
{
    static WaitRegistry waits;
    return waits;
}

// Keeps a wait in the registry while its work runs.
class Registration {
public:
    explicit Registration(std::shared_ptr<RunningWait> wait) : wait_(std::move(wait))
    {
        std::lock_guard lock(registry().mutex);
        registry().waits.push_back(wait_);
    }
    ~Registration()
    {
        {
            std::lock_guard lock(wait_->mutex);
            wait_->done = true;
        }
        std::lock_guard lock(registry().mutex);
        std::erase(registry().waits, wait_);
    }
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;

private:
    std::shared_ptr<RunningWait> wait_;
};

void showBackgroundWait(const std::shared_ptr<RunningWait> &wait)
{
    {
        std::lock_guard lock(wait->mutex);
        if (wait->done || wait->givenUp)
            return;
    }
    wait->window = new WaitDialog([wait] { wait->giveUp(); }, 0, false, wait->owner);
}

// Runs `work` here while, after a moment, the user-interface thread shows its wait.
void runInBackground(QCoreApplication *app, const std::function<void()> &work, const std::function<void()> &cancel,
                     QWidget *owner)
{
    auto wait = std::make_shared<RunningWait>();
    wait->cancel = cancel;
    wait->owner = owner;
    QMetaObject::invokeMethod(
        app, [wait] { QTimer::singleShot(kShowWaitAfterMs, qApp, [wait] { showBackgroundWait(wait); }); },
        Qt::QueuedConnection);
    const auto closeWindow = qScopeGuard([app, wait] {
        QMetaObject::invokeMethod(
            app, [wait] { delete wait->window.data(); }, Qt::QueuedConnection);
    });
    const Registration registered(wait);
    work();
}

// Runs `work` on a thread of its own while the user-interface thread waits in `loop`.
std::exception_ptr runOnWorker(QEventLoop &loop, const std::function<void()> &work, const std::function<void()> &cancel,
                               QWidget *owner, bool &quit)
{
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
    if (!done) {
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            auto wait = std::make_shared<RunningWait>();
            wait->cancel = cancel;
            const QPointer<WaitDialog> window = new WaitDialog(cancel, kShowWaitAfterMs, true, owner);
            wait->window = window;
            const Registration registered(wait);
            const Quitting::BoxShown shown(window); // a quit gives the wait up as its Cancel does
            loop.exec();
            quit = window && window->quitRequested();
            delete window.data();
        } else {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    worker.join();
    return failure;
}
} // namespace

void runOffUiThread(const std::function<void()> &work, const std::function<void()> &cancel, QWidget *owner)
{
    runOffUiThread(work, cancel, owner, QString());
}

void runOffUiThread(const std::function<void()> &work, const std::function<void()> &cancel, QWidget *owner,
                    const QString &what)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        if (cancel && qobject_cast<QApplication *>(app))
            runInBackground(app, work, cancel, owner);
        else
            work();
        return;
    }
    noteNestedWait(what);
    QEventLoop loop;
    bool quit = false;
    const std::exception_ptr failure = runOnWorker(loop, work, cancel, owner, quit);
    if (quit)
        Quitting::Request(Quitting::Reason::Command);
    if (failure)
        std::rethrow_exception(failure);
}

void giveUpAllWaits(const SparedWaits &spared)
{
    std::vector<std::shared_ptr<RunningWait>> waits;
    {
        std::lock_guard lock(registry().mutex);
        waits = registry().waits;
    }
    for (const std::shared_ptr<RunningWait> &wait : waits) {
        if (spared && spared(wait->owner.data()))
            continue;
        // The window's Cancel hides it and tells the work; a wait not shown yet is told here.
        if (QPointer<WaitDialog> window = wait->window)
            window->reject();
        else if (wait->cancel)
            wait->giveUp();
    }
}

bool anyWaitRuns(const SparedWaits &spared)
{
    std::lock_guard lock(registry().mutex);
    if (!spared)
        return !registry().waits.empty();
    return std::any_of(registry().waits.begin(), registry().waits.end(),
                       [&spared](const std::shared_ptr<RunningWait> &wait) { return !spared(wait->owner.data()); });
}

} // namespace platform
