#pragma once
// The benchmarks' report: prints as the console reporter does and keeps each run's time by
// name, so that a benchmark's main can compare two runs and print their ratio. With
// repetitions, a name keeps its fastest run: the minimum is what a machine shared with other
// work measures steadily (a slower run only says that something else ran meanwhile).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Processor, Real };
    explicit RecordingReporter(Clock clock) : clock_(clock) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate)
                continue;
            const double time = clock_ == Clock::Real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            auto [kept, added] = times.emplace(run.benchmark_name(), time);
            if (!added && time < kept->second)
                kept->second = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time per iteration of the first run whose name starts with `prefix`; -1 for none.
    double timeOf(const std::string &prefix) const
    {
        for (const auto &[name, time] : times)
            if (name.rfind(prefix, 0) == 0)
                return time;
        return -1;
    }

    std::map<std::string, double> times;

private:
    Clock clock_;
};
