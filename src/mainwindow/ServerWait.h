#pragma once
// The server statements the window's own commands send (the toolbar's and the Edit menu's
// BEGIN, COMMIT and ROLLBACK) run where the pages' server reads run: on a task while the
// window is connected to a server, so that no wait nests on the interface thread and each
// window's reply is handled when it arrives (see tasks/FacadeRead.h). The tasks stand above
// the window, so the application hands it the way to start one at start-up; without one (a
// window made on its own), or on a local file, the work runs at once where it is asked for.
#include <QtCore/QString>

#include <functional>

class MainWindowBase;
class SuperDatabaseClass;

namespace ServerWait {

// `work` touches only the facade and what it captured; `then` runs on the UI thread with what
// a work that threw left to say (empty when none did), unless the window is gone.
using Work = std::function<void(SuperDatabaseClass &)>;
using Then = std::function<void(MainWindowBase &, const QString &fault)>;
// Starts `work` and `then` off the interface thread and answers true, or answers false (and
// leaves both alone) where the window's work runs at once.
using Starter = std::function<bool(MainWindowBase &, Work &, Then &)>;

// The application's starter; an empty one takes it off.
void install(Starter starter);

// Runs `work` with the window's facade, then `then`: through the starter, else at once here.
void run(MainWindowBase &window, Work work, Then then);

} // namespace ServerWait
