#pragma once
// What a user feels of the window, measured from outside its event loop: a thread of its own
// knocks on a local socket every few milliseconds and times each answer, which the
// user-interface thread gives as it answers a click: the knock is read from the socket (as the
// window system's connection is read), handed on as a queued event (as input reaches a
// widget), and answered once a widget of the window has been painted anew (as the click's
// effect shows). The heartbeat (BenchSummary.h) notes the gaps between its own turns of the
// event loop; a click needs several turns, and a slice of long work can run in each, so the
// user waits for several slices where the heartbeat sees one. Reports the longest answer and
// how many took over 100 ms; with QS_BENCH_PROBE_TRACE set, prints each answer over 50 ms and
// when it was asked.
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QWidget>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

namespace bench {

class ResponseProbe {
public:
    // `socketPath`: a new name in a folder of the benchmark's own. Each knock is answered once
    // `painted` has been painted anew in answer to it, as a click shows its effect: the knock is
    // handed on as the window system's events are (a queued event), which asks for the paint.
    ResponseProbe(const QString &socketPath, QWidget &painted) : painted_(painted)
    {
        painted_.installEventFilter(&paintWatch_);
        paintWatch_.painted = [this] {
            if (QLocalSocket *socket = std::exchange(awaitingPaint_, nullptr)) {
                socket->write("k");
                socket->flush();
            }
        };
        QLocalServer::removeServer(socketPath);
        server_.listen(socketPath);
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket *socket = server_.nextPendingConnection())
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    QMetaObject::invokeMethod(
                        socket,
                        [this, socket] {
                            awaitingPaint_ = socket;
                            painted_.update();
                        },
                        Qt::QueuedConnection);
                });
        });
        knocker_ = std::thread([this, path = socketPath.toLocal8Bit()] { knock(path); });
    }
    ~ResponseProbe()
    {
        ending_ = true;
        knocker_.join();
    }
    ResponseProbe(const ResponseProbe &) = delete;
    ResponseProbe &operator=(const ResponseProbe &) = delete;

    struct Result {
        double longestMs = 0;
        int over100 = 0; // answers that took more than 100 ms
    };
    void start()
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        result_ = {};
        watching_ = true;
        startedAt_ = Clock::now();
    }
    // The answers since start(); an answer still awaited counts with its time so far.
    Result stop()
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        watching_ = false;
        Result result = result_;
        if (waitingSince_.time_since_epoch().count() != 0)
            result.longestMs = std::max(result.longestMs, msSince(std::max(waitingSince_, startedAt_)));
        return result;
    }

private:
    using Clock = std::chrono::steady_clock;
    static double msSince(Clock::time_point since)
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    }

    void knock(const QByteArray &path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        while (!ending_) {
            char byte = 'k';
            {
                const std::lock_guard<std::mutex> hold(mutex_);
                waitingSince_ = Clock::now();
            }
            if (::write(fd, &byte, 1) != 1)
                break;
            if (!awaitAnswer(fd))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(fd);
    }

    // Waits for the echo in short polls, so that the destructor need not wait for a stalled loop.
    bool awaitAnswer(int fd)
    {
        pollfd ready{fd, POLLIN, 0};
        while (!ending_) {
            const int polled = ::poll(&ready, 1, 20);
            if (polled < 0)
                return false;
            if (polled == 0)
                continue;
            char byte = 0;
            if (::read(fd, &byte, 1) != 1)
                return false;
            const std::lock_guard<std::mutex> hold(mutex_);
            // A knock made before the watch began counts from its start only.
            const double ms = msSince(std::max(waitingSince_, startedAt_));
            if (watching_) {
                if (std::getenv("QS_BENCH_PROBE_TRACE") && ms > 50)
                    std::printf("probe: %.0f ms answer, asked %.0f ms after the start\n", ms, msSince(startedAt_) - ms);
                result_.longestMs = std::max(result_.longestMs, ms);
                result_.over100 += ms > 100 ? 1 : 0;
            }
            waitingSince_ = {};
            return true;
        }
        return false;
    }

    // Tells of each paint of the watched widget.
    struct PaintWatch : QObject {
        std::function<void()> painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && painted)
                painted();
            return false;
        }
    };

    QWidget &painted_;
    PaintWatch paintWatch_;
    QLocalSocket *awaitingPaint_ = nullptr;
    QLocalServer server_;
    std::thread knocker_;
    std::atomic<bool> ending_{false};
    std::mutex mutex_;
    bool watching_ = false;
    Result result_;
    Clock::time_point waitingSince_{};
    Clock::time_point startedAt_{};
};

} // namespace bench
