#pragma once
// Runs a blocking piece of work (a wait for a server) without freezing the windows. Called on
// the user-interface thread, the work runs on a thread of its own while a local event loop
// keeps painting and running timers; user input to the window that waits (`owner`) is taken
// away meanwhile (WaitDialog), so the caller gets its result in the same order as before and the
// user cannot start other commands in that window, but can give the wait up; the other windows
// keep their input, and a wait one of them starts nests inside this one: `cancel` is then called once, on the
// user-interface thread, and the work is expected to end soon after. Called on any other
// thread (a background task), the work runs there, and a wait longer than a moment shows the
// wait window on the user-interface thread all the same, the windows keeping their input: its
// Cancel calls `cancel` there, unless the work has ended meanwhile.
//
// A timer that fires during the wait may start such work too: its own wait nests inside the
// first, so whatever the two share must be serialised by the work itself, not by the caller.
//
// The wait window is a child of `owner` (the window whose work waits), so that it stays above
// that window; without one it stands over the active window. A quit gives up every wait that
// runs, in every window (giveUpAllWaits), and goes on once none runs any more (anyWaitRuns).
//
// A wait that runs nested on the user-interface thread is noted under `what` (NestedWaits.h).
#include <functional>

class QString;
class QWidget;

namespace platform {

void runOffUiThread(const std::function<void()> &work, const std::function<void()> &cancel = {},
                    QWidget *owner = nullptr);
void runOffUiThread(const std::function<void()> &work, const std::function<void()> &cancel, QWidget *owner,
                    const QString &what);

// Which waits a call below leaves alone, by the window whose work waits (`owner`, may be null).
using SparedWaits = std::function<bool(QWidget *owner)>;
// Gives up every wait now running, each as its Cancel does, but those `spared` keeps;
// user-interface thread only.
void giveUpAllWaits(const SparedWaits &spared = {});
// Whether a wait that can be given up still runs, on any thread (with `spared`, one it does not
// keep, and on the user-interface thread only).
bool anyWaitRuns(const SparedWaits &spared = {});

} // namespace platform
