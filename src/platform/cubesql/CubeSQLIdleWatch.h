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
//   watching --bytes, or the end of the stream, while idle--> closed and told
//   closed and told --exchangeEnded()--> watching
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

class CubeSQLIdleWatch {
public:
    CubeSQLIdleWatch(CubeSQLChannel &channel, std::function<void(const QString &)> outOfStep);
    ~CubeSQLIdleWatch();
    CubeSQLIdleWatch(const CubeSQLIdleWatch &) = delete;
    CubeSQLIdleWatch &operator=(const CubeSQLIdleWatch &) = delete;

    // An exchange ended (the channel may have been opened, closed or read from): the watch
    // looks at the connection as it is now.
    void exchangeEnded();

private:
    void run();
    // With the channel held: true when the watch should go on watching the same socket.
    bool inspect(int fd);
    void waitForExchange();

    CubeSQLChannel &channel_;
    std::function<void(const QString &)> outOfStep_;
    int wake_ = -1; // an eventfd: an exchange ended, or the watch stops
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace platform::cubesql
