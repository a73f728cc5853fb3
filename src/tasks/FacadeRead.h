#pragma once
// The reads a command of the window needs before it can show anything (a table's columns and
// definition, ...), run on a task thread while the window is connected to a server. Waiting
// for the reply on the interface thread would mean an event loop of its own there, and such
// loops nest: a command another window starts meanwhile waits inside it, so the first window's
// reply is handled only once the second's has come. Off that thread, each window's reads end
// in their own completion, handled as soon as its reply is in, whatever other windows wait for.
//
// While the reads run, the window's facade counts as held by a long query: the window's own
// commands that need the connection wait for the reads' end (AfterTheQuery) or are turned
// away, as while the SQL page runs a query; the count ends as `apply` begins, so what `apply`
// starts runs at once. A wait longer than a moment shows the wait window with its Cancel, as
// every wait of a task does. The window does not close while the reads run.
//
//   start --`reads` on the task thread--> `apply` on the UI thread (the window still open) --> ended
//
// A local file answers at once: its reads stay where they are (offUiThread is false).
#include <QtCore/QString>

#include <functional>

class MainWindowBase;
class SuperDatabaseClass;

namespace FacadeRead {

// Whether the window's reads go through start(): while it is connected to a server.
bool offUiThread(const MainWindowBase &window);

// Runs `reads` on a task thread with the window's facade, then `apply` on the UI thread with
// what a read that threw left to say (empty when none did). `reads` touches only the facade
// and what it captured; `apply` runs once, unless the window is gone.
void start(MainWindowBase &window, std::function<void(SuperDatabaseClass &)> reads,
           std::function<void(MainWindowBase &, const QString &fault)> apply);

} // namespace FacadeRead
