#pragma once
// The runtime's timer: calls `Action` on the user-interface thread after `Period` milliseconds,
// once (ModeSingle, after which Mode returns to ModeOff) or repeatedly (ModeMultiple).
// Create and use it on the UI thread; it runs from that thread's event loop.
//
//   ModeOff --setMode(Single/Multiple)--> counting --period elapses--> Action
//      ^                                  |  ^ Reset / setPeriod / setMode restart the count
//      +--- setMode(Off), fired once -----+
//
// Subclasses may override Event_Action (by default it calls `Action`). A timer may be
// destroyed from inside its own Action.
#include <QtCore/QtGlobal>

#include <functional>
#include <memory>

class QTimer;

namespace platform {

class Timer {
public:
    enum Modes { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    Timer();
    virtual ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    int Mode() const { return mode_; }
    // Starts counting a new period (or stops, for ModeOff).
    void setMode(int mode);
    int Period() const { return period_; }
    // Milliseconds between actions; a running count starts again with the new period.
    void setPeriod(int milliseconds);
    // A disabled timer keeps its Mode but does not fire.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Starts counting the period again from now.
    void Reset();

    std::function<void()> Action;

protected:
    virtual void Event_Action();

private:
    void restart();
    void fire();

    std::unique_ptr<QTimer> timer_;
    std::shared_ptr<bool> alive_;
    int mode_ = ModeOff;
    int period_ = 1000;
    bool enabled_ = true;
    bool firing_ = false;
};

} // namespace platform
