/*
 * A thread polls the channel's socket together with an eventfd, and closes the connection when
 * something is pending on the socket although the thread itself holds the channel. One wake
 * through the eventfd serves a finished exchange, a new interval and the stop alike: the loop goes
 * round and reads the flag, the descriptor and the deadline afresh. Other threads reach this state
 * through atomics or by holding the channel.
 */
#include "platform/cubesql/CubeSQLIdleWatch.h"

#include "platform/cubesql/CubeSQLChannel.h"
#include "platform/cubesql/CubeSQLChannelHold.h"

#include <algorithm>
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
    // Set before the wake, or the thread could wake, find nothing changed and sleep again. The
    // eventfd is closed only after the join, as the thread polls it until then.
    stopping_ = true;
    exchangeEnded();
    if (thread_.joinable())
        thread_.join();
    if (wake_ >= 0)
        ::close(wake_);
}

void CubeSQLIdleWatch::exchangeEnded()
{
    // An eventfd adds up what is written, so several wakes before the next read end in a single
    // one.
    const uint64_t one = 1;
    if (wake_ >= 0)
        (void)!::write(wake_, &one, sizeof one);
}

void CubeSQLIdleWatch::setIdleCheck(std::function<Failure()> check)
{
    // The check runs with the channel held, so it is never replaced while running; this waits for
    // an exchange under way.
    const CubeSQLChannelHold hold(channel_);
    check_ = std::move(check);
}

void CubeSQLIdleWatch::setCheckInterval(int intervalMs)
{
    checkIntervalMs_ = std::max(intervalMs, 0);
    exchangeEnded();
}

int CubeSQLIdleWatch::untilCheck() const
{
    if (checkIntervalMs_ <= 0 || nextCheck_.isForever())
        return -1;
    // A deadline already past gives 0: poll() returns at once and, with nothing ready, the check
    // runs.
    return int(std::max<qint64>(nextCheck_.remainingTime(), 0));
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
        const int ready = ::poll(p, 2, untilCheck());
        if (ready < 0 || stopping_)
            continue;
        if (ready == 0) {
            checkIdle(fd);
            continue;
        }
        if (p[1].revents != 0) {
            uint64_t count = 0;
            (void)!::read(wake_, &count, sizeof count);
            nextCheck_ = QDeadlineTimer(checkIntervalMs_ > 0 ? qint64(checkIntervalMs_) : -1);
            continue;
        }
        bool goOn = true;
        {
            // An exchange under way holds the channel: the bytes are its reply, looked at again
            // once it has ended.
            const CubeSQLChannelHold hold(channel_);
            goOn = inspect(fd);
        }
        if (!goOn)
            waitForExchange();
    }
}

void CubeSQLIdleWatch::checkIdle(int fd)
{
    // Renewed before the channel is tried, so a check let go comes back an interval later instead
    // of at once, over and over.
    nextCheck_ = QDeadlineTimer(checkIntervalMs_ > 0 ? qint64(checkIntervalMs_) : -1);
    const CubeSQLChannelHold hold(channel_, std::try_to_lock);
    // A request in flight says itself whether the server answers.
    if (!hold.owns() || channel_.descriptor() != fd || !check_)
        return;
    const Failure failure = check_();
    if (channel_.isOpen())
        return;
    // Given up by the user meanwhile: the call that waited tells of it. Closed by its window
    // meanwhile: nobody is left to tell.
    if (failure.code == clienterror::Cancelled || channel_.goodbyeOwed())
        return;
    outOfStep_(toldOfCheck(failure));
}

QString CubeSQLIdleWatch::toldOfCheck(const Failure &failure)
{
    switch (failure.code) {
    case clienterror::UnexpectedReply: return failure.message;
    case clienterror::BadSignature:
    case clienterror::MalformedReply:
    case clienterror::EncryptedReply:
    case clienterror::DecompressFailed: return idleCheckNotUnderstood();
    default: return idleCheckUnanswered();
    }
}

bool CubeSQLIdleWatch::inspect(int fd)
{
    // While the hold was awaited, an exchange may have closed or replaced the socket that poll()
    // reported.
    if (channel_.descriptor() != fd)
        return true;
    const Failure pending = channel_.checkNothingPending();
    if (!pending)
        return true;
    channel_.close();
    // Called with the channel held, so the receiver must not take the channel itself.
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
    nextCheck_ = QDeadlineTimer(checkIntervalMs_ > 0 ? qint64(checkIntervalMs_) : -1);
}

} // namespace platform::cubesql
