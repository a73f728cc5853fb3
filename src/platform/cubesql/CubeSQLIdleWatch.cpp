#include "platform/cubesql/CubeSQLIdleWatch.h"

#include "platform/cubesql/CubeSQLChannel.h"

#include <cerrno>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform::cubesql {

CubeSQLIdleWatch::CubeSQLIdleWatch(CubeSQLChannel &channel, std::function<void(const QString &)> outOfStep)
    : channel_(channel), outOfStep_(std::move(outOfStep)), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (wake_ >= 0)
        thread_ = std::thread([this] { run(); });
}

CubeSQLIdleWatch::~CubeSQLIdleWatch()
{
    stopping_ = true;
    exchangeEnded();
    if (thread_.joinable())
        thread_.join();
    if (wake_ >= 0)
        ::close(wake_);
}

void CubeSQLIdleWatch::exchangeEnded()
{
    const uint64_t one = 1;
    if (wake_ >= 0)
        (void)!::write(wake_, &one, sizeof one);
}

void CubeSQLIdleWatch::run()
{
    while (!stopping_) {
        const int fd = channel_.descriptor();
        if (fd < 0) {
            waitForExchange();
            continue;
        }
        pollfd p[2] = {{fd, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 || stopping_)
            continue;
        if (p[1].revents != 0) {
            uint64_t count = 0;
            (void)!::read(wake_, &count, sizeof count);
            continue;
        }
        bool goOn = true;
        {
            // An exchange under way holds the channel: the bytes are its reply, looked at again
            // once it has ended.
            std::lock_guard lock(channel_.inUse);
            goOn = inspect(fd);
        }
        if (!goOn)
            waitForExchange();
    }
}

bool CubeSQLIdleWatch::inspect(int fd)
{
    if (channel_.descriptor() != fd)
        return true;
    const Failure pending = channel_.checkNothingPending();
    if (!pending)
        return true;
    channel_.close();
    outOfStep_(pending.code == clienterror::UnexpectedReply ? pending.message : idleConnectionLost());
    return true;
}

void CubeSQLIdleWatch::waitForExchange()
{
    pollfd p{wake_, POLLIN, 0};
    while (!stopping_ && ::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
    uint64_t count = 0;
    (void)!::read(wake_, &count, sizeof count);
}

} // namespace platform::cubesql
