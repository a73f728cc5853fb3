#pragma once
// The longest time between two turns of the event loop while it runs: a timer that asks for
// every turn notes the gaps. What a user feels as a frozen window, measured from inside.
#include "platform/system/Clock.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <algorithm>

class EventLoopGaps {
public:
    EventLoopGaps()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const double now = platform::Microseconds();
            if (last_ > 0)
                longest_ = std::max(longest_, now - last_);
            last_ = now;
            ++turns_;
        });
    }
    void start()
    {
        longest_ = 0;
        last_ = 0;
        turns_ = 0;
        timer_.start();
    }
    // How often the loop came round since the start.
    int turns() const { return turns_; }
    // Stops the probe; the longest gap seen, in milliseconds. The time since the last turn counts
    // too: a change run inside a gesture whose end was awaited without another turn of the loop
    // is a gap still open.
    double stopMs()
    {
        timer_.stop();
        if (last_ > 0)
            longest_ = std::max(longest_, platform::Microseconds() - last_);
        return longest_ / 1000.0;
    }

private:
    QTimer timer_;
    double last_ = 0;
    double longest_ = 0;
    int turns_ = 0;
};
