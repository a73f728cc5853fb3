#pragma once
// What every benchmark shares: measures kept as interleaved pairs (the program's run, then the
// sqlite3 program's run of the same work, in turn, so that a busy spell of the machine slows
// both sides of a pair and not one side of the whole), a waiting loop that is the real event
// loop (no sleeping between passes, which would hide or add time), and the summary lines that
// scripts/bench gathers: "= NAME median M worst W goal <= G ok".
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Values of one measure over the pairs (or runs); the median says what is usual, the worst
// what a user meets on a bad day.
struct Samples {
    std::vector<double> values;

    void add(double value) { values.push_back(value); }
    double median() const
    {
        if (values.empty())
            return 0;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double worst() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

// A summary line: its goal printed beside it, met when the worst value is within it (for
// stalls) or the median is (for ratios, where one disturbed pair says little).
class Summary {
public:
    enum class Judge { Median, Worst };

    void line(const std::string &name, const Samples &samples, double goal, Judge judge = Judge::Median)
    {
        const double judged = judge == Judge::Median ? samples.median() : samples.worst();
        const bool met = judged <= goal;
        ok_ = ok_ && met;
        std::printf("= %s median %.2f worst %.2f goal <= %.2f (%s) %s\n", name.c_str(), samples.median(),
                    samples.worst(), goal, judge == Judge::Median ? "median" : "worst", met ? "ok" : "MISSED");
        std::fflush(stdout);
    }
    // A line whose goal is a floor (room left, say): met when the least value reaches it.
    void lineAtLeast(const std::string &name, const Samples &samples, double goal)
    {
        const double least = samples.values.empty() ? 0
                                                    : *std::min_element(samples.values.begin(), samples.values.end());
        const bool met = !samples.values.empty() && least >= goal;
        ok_ = ok_ && met;
        std::printf("= %s median %.2f worst %.2f goal >= %.2f (worst) %s\n", name.c_str(), samples.median(), least,
                    goal, met ? "ok" : "MISSED");
        std::fflush(stdout);
    }
    bool allMet() const { return ok_; }

private:
    bool ok_ = true;
};

// Processor time of this process (all its threads) or of its ended children, in milliseconds.
inline double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
           (double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
}
inline double ownCpuMs() { return cpuMs(RUSAGE_SELF); }
inline double childrenCpuMs() { return cpuMs(RUSAGE_CHILDREN); }
// The calling thread's processor time; on the user-interface thread, what the machine's load
// cannot stretch, unlike the wall clock.
inline double threadCpuMs() { return cpuMs(RUSAGE_THREAD); }
// The calling thread's first touches of memory (minor page faults), each tens of microseconds on
// a virtual machine, however quiet the machine.
inline long threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// A heartbeat on the event loop: a timer due every millisecond notes the longest time between
// two of its turns. Started before an action is set off and stopped after it has ended, it
// sees every stall of the action, its clean-up included.
class Heartbeat {
public:
    Heartbeat()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
    }
    void start()
    {
        longestNs_ = 0;
        sinceBeat_.start();
        timer_.start();
    }
    double stopMs()
    {
        beat();
        timer_.stop();
        return double(longestNs_) / 1e6;
    }

private:
    void beat()
    {
        longestNs_ = std::max(longestNs_, sinceBeat_.nsecsElapsed());
        sinceBeat_.restart();
    }
    QTimer timer_;
    QElapsedTimer sinceBeat_;
    qint64 longestNs_ = 0;
};

// Runs the event loop until `done` holds or `timeoutMs` has passed; the condition is checked
// every `everyMs` (1 ms unless told), so the loop sleeps only while it has nothing to do. True
// when done. A wait whose processor time is charged to the program checks less often: each
// turn of a 1 ms timer costs the user-interface thread some 20 microseconds, 100 ms over a
// 5-second task, which is the wait's own cost, not the program's.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs, int everyMs = 1)
{
    if (done())
        return true;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    check.setInterval(everyMs);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start();
    loop.exec();
    return done();
}

// Milliseconds since `clock` started.
inline double msSince(const QElapsedTimer &clock) { return double(clock.nsecsElapsed()) / 1e6; }

// QS_BENCH_<NAME> from the environment, for shorter runs while trying things out.
inline int setting(const char *name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

} // namespace bench
