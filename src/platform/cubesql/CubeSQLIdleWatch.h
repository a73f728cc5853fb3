#pragma once
// Watches a connection while no request is outstanding. The server speaks only when asked, so
// a byte that arrives between exchanges is an answer nobody asked for (a request answered twice,
// the copy late): the stream is out of step, and the next request would read that byte as its
// own answer. The watch closes the connection at once and calls `outOfStep` (on its own
// thread), instead of leaving it for the next request to find, or to miss.
//
// It runs on a thread of its own, waiting in poll(), and looks at the socket only with the
// channel held, so that a reply being read by an exchange is never taken for a stray one. An end
// of the stream while idle (the server stopped or gone) closes the connection and is told the
// same way, with its own message, so that an idle window shows at once that it is not connected.
//
// A server can also be gone without its socket closing (its machine stopped, the network cut,
// the server hung): nothing then arrives at all. So once the connection has been idle for the
// check interval, the watch runs the check it was given (a harmless request with a deadline of
// its own) on its own thread, with the channel held: never while a request is in flight (it
// tries the channel and lets the check go when an exchange holds it), and never with a wait
// window, since no user waits for it. A check that leaves the connection closed (no answer by
// its deadline, the stream gone) is told as the end of the stream is. Each check also keeps a
// server's idle limit from dropping the connection.
//
//   watching --bytes, or the end of the stream, while idle--> closed and told
//   watching --idle for the interval--> checking --answered--> watching
//                                                --closed----> closed and told
//   closed and told --exchangeEnded()--> watching
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <thread>

namespace platform::cubesql {

class CubeSQLChannel;

// What the user reads when the server ended a connection nothing was being asked of.
inline QString idleConnectionLost()
{
    return QStringLiteral("The server closed the connection while this window was idle; it is no longer connected.");
}

// What the user reads when the server did not answer the check of an idle connection.
inline QString idleCheckUnanswered()
{
    return QStringLiteral("The server did not answer while this window was idle; it is no longer connected.");
}

// What the user reads when the server answered that check with bytes that are no reply.
inline QString idleCheckNotUnderstood()
{
    return QStringLiteral(
        "The server's answer to a check while this window was idle was not understood; it is no longer connected.");
}

class CubeSQLIdleWatch {
public:
    CubeSQLIdleWatch(CubeSQLChannel &channel, std::function<void(const QString &)> outOfStep);
    ~CubeSQLIdleWatch();
    CubeSQLIdleWatch(const CubeSQLIdleWatch &) = delete;
    CubeSQLIdleWatch &operator=(const CubeSQLIdleWatch &) = delete;

    // An exchange ended (the channel may have been opened, closed or read from): the watch
    // looks at the connection as it is now, and its idle time starts again.
    void exchangeEnded();
    // The check of an idle connection; it runs with the channel held and may close it.
    void setIdleCheck(std::function<Failure()> check);
    // How long a connection is idle before it is checked (0: never); any thread.
    void setCheckInterval(int intervalMs);

private:
    void run();
    // With the channel held: true when the watch should go on watching the same socket.
    bool inspect(int fd);
    // Checks the idle connection on `fd`, unless an exchange holds the channel.
    void checkIdle(int fd);
    // What the user reads of a check that left the connection closed.
    static QString toldOfCheck(const Failure &failure);
    // How long poll() may wait for the next check (-1: no check due).
    int untilCheck() const;
    void waitForExchange();

    CubeSQLChannel &channel_;
    std::function<void(const QString &)> outOfStep_;
    int wake_ = -1; // an eventfd: an exchange ended, or the watch stops
    std::atomic<bool> stopping_{false};
    std::function<Failure()> check_;
    std::atomic<int> checkIntervalMs_{0};
    QDeadlineTimer nextCheck_; // the watch's thread only
    std::thread thread_;
};

} // namespace platform::cubesql
