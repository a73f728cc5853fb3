#pragma once
// The runtime's thread, on a real operating-system thread (not a cooperative one). Run() starts
// the body: the virtual Event_Run, which by default calls `RunEvent`. The body must not touch
// widgets or window state; it hands its results to the UI thread (see core/UiThread.h).
//
//   NotRunning --Run()--> Running --body returns or throws--> NotRunning (may Run again)
//
// Not supported: Kill (a thread cannot be stopped safely from outside; a body that must stop
// early checks a flag of its own), Suspend/Resume. Priority is kept but has no effect.
// Destroying a Thread whose body is running waits for the body to end.
#include <QtCore/QtGlobal>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace platform {

class Thread {
public:
    // The runtime's values of State.
    enum States { Running = 0, NotRunning = 4 };

    Thread();
    virtual ~Thread();
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;

    // Starts the body on a new thread; false (and nothing started) while it is still running.
    bool Run();
    int State() const { return running_.load(std::memory_order_acquire) ? Running : NotRunning; }
    // Blocks until the body has ended (at most `timeoutMs`, or for ever when negative);
    // true when it has ended.
    bool Wait(int timeoutMs = -1);
    // Pauses the calling thread; meant for the body.
    static void Sleep(int milliseconds);

    int Priority = 5;
    std::function<void()> RunEvent;

protected:
    virtual void Event_Run();

private:
    void body();

    std::unique_ptr<QThread> thread_;
    std::atomic<bool> running_{false};
};

} // namespace platform
