#include "platform/system/Thread.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>

#include <exception>

namespace platform {

Thread::Thread() = default;

Thread::~Thread() { Wait(); }

bool Thread::Run()
{
    if (running_.load(std::memory_order_acquire))
        return false;
    if (thread_)
        thread_->wait(); // the previous run's thread has ended its body; let it finish exiting
    running_.store(true, std::memory_order_release);
    thread_.reset(QThread::create([this] { body(); }));
    thread_->start();
    return true;
}

// An exception that leaves the body would end the whole program; it ends only the run.
void Thread::body()
{
    try {
        Event_Run();
    } catch (const std::exception &e) {
        qWarning() << "Thread ended by an exception:" << e.what();
    } catch (...) {
        qWarning() << "Thread ended by an unknown exception";
    }
    running_.store(false, std::memory_order_release);
}

bool Thread::Wait(int timeoutMs)
{
    if (!thread_)
        return true;
    return timeoutMs < 0 ? thread_->wait() : thread_->wait(QDeadlineTimer(timeoutMs));
}

void Thread::Sleep(int milliseconds) { QThread::msleep(ulong(std::max(0, milliseconds))); }

void Thread::Event_Run()
{
    if (RunEvent)
        RunEvent();
}

} // namespace platform
