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
// A local file answers at once: its reads stay where they are (offUiThread is false). run() is
// the one place that tells the two apart, for every command's work: each door says only what is
// its own (what a throw in place does, what it switches on while the task waits).
//
//   run --server--> `waiting` switched on, start() ... `apply` (as `waiting` wrapped it)
//       --file----> `reads`, `apply`, before run() returns; a throw as `thrown` says
#include "mainwindow/ReadWay.h"

#include <QtCore/QString>

#include <functional>

class MainWindowBase;
class SuperDatabaseClass;

namespace FacadeRead {

using Reads = ReadWay::Reads;
using Apply = ReadWay::Apply;
using Thrown = ReadWay::Thrown;
using Where = ReadWay::Where;

// What a command switches on while its work waits on the task (its input held, its commands
// off): called as the work goes to the task with the `apply` the reply is for, it switches them
// on and gives the `apply` that runs instead, which switches them back around the first. Never
// called where the work runs in place.
using Waiting = std::function<Apply(Apply)>;

// Whether the window's reads go through start(): while it is connected to a server.
bool offUiThread(const MainWindowBase &window);

// Runs `reads` on a task thread with the window's facade, then `apply` on the UI thread with
// what a read that threw left to say (empty when none did). `reads` touches only the facade
// and what it captured; `apply` runs once, unless the window is gone.
void start(MainWindowBase &window, std::function<void(SuperDatabaseClass &)> reads,
           std::function<void(MainWindowBase &, const QString &fault)> apply);

// What a command tells when its reads on the task failed, empty when they did not: `fault` is
// what a read that threw left to say, `lastFailure` what the facade said last on the task
// (FacadeRead::lastFailure). A read whose server connection closed under it failed too, though
// it threw nothing: what it found is not what the server holds, and the window it would be
// shown in has just been emptied by the loss, which the window shows from now on. The command
// then ends with the one message that tells it; after a reply out of step closed the
// connection, that reply's words, which the window tells over itself: the command tells nothing.
QString failureOf(MainWindowBase &window, const QString &fault, const QString &lastFailure);
// What the facade said of the calling thread's last call, when that call failed; empty else.
QString lastFailure(SuperDatabaseClass &db);

// Runs the window's work where `where` says: on the task through start(), or in place, where
// `reads` (skipped without a facade) and then `apply` run before this returns, a throw of
// `reads` going where `thrown` says (one of `apply` leaves run() either way).
void run(MainWindowBase &window, Reads reads, Apply apply, Thrown thrown, Where where = Where::ByConnection,
         const Waiting &waiting = {});

} // namespace FacadeRead
