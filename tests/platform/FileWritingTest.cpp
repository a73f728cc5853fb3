#include "platform/system/FileWriting.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

using platform::FileWriting;

namespace {

std::atomic<int> interruptions{0};
void countInterruption(int) { interruptions.fetch_add(1, std::memory_order_relaxed); }

// A signal whose handler does not restart the call it lands in: a write blocked on a full pipe
// returns what it has taken so far, or EINTR when it took nothing.
class InterruptingSignal {
public:
    InterruptingSignal()
    {
        struct sigaction action {};
        action.sa_handler = countInterruption;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART
        sigaction(SIGUSR2, &action, &saved_);
    }
    ~InterruptingSignal() { sigaction(SIGUSR2, &saved_, nullptr); }

private:
    struct sigaction saved_ {};
};

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

} // namespace

// Waits (within a bound that only a fault reaches) until `condition` holds; false when it never did.
template <class Condition> bool waitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

// A pipe of one page, read a little at a time, while the writing thread is interrupted again and
// again: now and then the reader waits with the pipe full (the write blocked in the middle of its
// bytes) until a signal has come, which ends that write short or with EINTR. Every byte must
// still arrive, once and in order.
TEST(FileWriting, EveryByteArrivesThroughShortAndInterruptedWrites)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
    const int capacity = ::fcntl(ends[1], F_GETPIPE_SZ);
    const QByteArray sent = pattern(1 << 20);
    const InterruptingSignal signal;
    interruptions = 0;
    std::atomic<bool> writing{true};
    QByteArray received;
    bool everyPauseInterrupted = true;
    std::thread reader([&] {
        const auto pipeFull = [&] {
            int queued = 0;
            return !writing || (::ioctl(ends[0], FIONREAD, &queued) == 0 && queued >= capacity);
        };
        char chunk[1000];
        for (qsizetype pauseAt = 0;;) {
            if (received.size() >= pauseAt && sent.size() - received.size() > capacity) {
                const int before = interruptions;
                everyPauseInterrupted &= waitUntil(pipeFull) && waitUntil([&] { return interruptions > before; });
                pauseAt += 128 * 1024;
            }
            const ssize_t n = ::read(ends[0], chunk, sizeof chunk);
            if (n == 0)
                break;
            if (n > 0)
                received.append(chunk, n);
        }
    });
    const pthread_t writer = ::pthread_self();
    std::thread interrupter([&] {
        while (writing) {
            ::pthread_kill(writer, SIGUSR2);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    const bool written = FileWriting::writeAll(ends[1], sent);
    writing = false;
    interrupter.join();
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_TRUE(written);
    EXPECT_TRUE(everyPauseInterrupted) << "a write blocked on the full pipe was never interrupted";
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent) << "bytes lost, repeated or out of order";
}

// A descriptor that takes no bytes ends the write with false, never a loop or a false success; a
// file takes every byte, synced.
TEST(FileWriting, TellsWhetherEveryByteWentToTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("record"));
    const QByteArray bytes = pattern(200000);
    struct Case {
        const char *what;
        int flags;
        bool written;
    };
    for (const Case &c : {Case{"read-only", O_RDONLY | O_CREAT, false}, Case{"writable", O_WRONLY | O_CREAT, true}}) {
        const int fd = ::open(QFile::encodeName(path).constData(), c.flags | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << c.what;
        EXPECT_EQ(FileWriting::writeAllSynced(fd, bytes), c.written) << c.what;
        ::close(fd);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == bytes);
}
