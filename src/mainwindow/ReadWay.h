#pragma once
// How a command's work on the window's facade runs (facadework/FacadeRead::run): where, and what a
// throw does where it runs in place; and that in-place run itself. Here, below the task, so that
// the window's own reads (WindowReads), which reach the task only through the hook the
// application installs, can say it, and run in place the same way where no task is installed.
#include <QtCore/QString>

#include <functional>

class MainWindowBase;
class SuperDatabaseClass;

namespace ReadWay {

// `reads` touches only the facade and what it captured; `apply` runs on the UI thread with what a
// read that threw left to say (empty when none did).
using Reads = std::function<void(SuperDatabaseClass &)>;
using Apply = std::function<void(MainWindowBase &, const QString &fault)>;

// What a throw of `reads` does where the work runs in place, before run() returns.
enum class Thrown {
    ToTheHandler, // it leaves run(): the command's handler tells it, as any fault of the command
    ToApply,      // its text is handed to `apply` as the fault, as a throw on the task is
};

// Where the work runs.
enum class Where {
    ByConnection, // on the task while the window is connected to a server, else in place
    OnTheTask,    // on the task whenever the window has a facade (a login, before it is connected)
    InPlace,      // in place, on a server too (a door that must go on only once the work is done)
};

// Runs `reads` (skipped without a facade) and then `apply` at once, before this returns; a throw
// of `reads` goes where `thrown` says, one of `apply` leaves inPlace() either way.
void inPlace(MainWindowBase &window, const Reads &reads, const Apply &apply, Thrown thrown);

} // namespace ReadWay
