#pragma once
// How the main window's own server work (its connect, its opening of a server database, the
// toolbar's and the Edit menu's BEGIN, COMMIT and ROLLBACK) runs off the interface thread:
// through the task that every other server read of a command runs on (facadework/FacadeRead), so that
// no wait nests on the interface thread and each window's reply is handled when it arrives. The
// task stands above the window, so the application installs its one run (FacadeRead::run, which
// tells a server from a local file) before the first window is made. Without one installed (a
// window made on its own) the work runs in place.
//
//   start --`reads` where installed--> `apply` on the UI thread (the window still open)
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/ReadWay.h"

#include <QtCore/QString>

#include <functional>

class MainWindowBase;
class SuperDatabaseClass;

namespace WindowReads {

// `reads` touches only the facade and what it captured; `apply` runs on the UI thread with what
// a read that threw left to say (empty when none did), unless the window is gone.
using Reads = ReadWay::Reads;
using Apply = ReadWay::Apply;
using Run = std::function<void(MainWindowBase &, Reads, Apply, ReadWay::Thrown, ReadWay::Where)>;

// Sets how reads run from now on (the application does that once); an empty one takes it off.
void install(Run run);
// Runs `reads` with the window's facade, then `apply`: on the task where one is installed.
void start(MainWindowBase &window, Reads reads, Apply apply);
// As start() while the window is connected to a server; a local file answers at once, so there
// the work runs in place, before this returns. Without a database nothing runs.
void startForServer(MainWindowBase &window, Reads reads, Apply apply);
// Whether the window's server connection is open: asked as a server job begins, so that its end
// tells a connection that closed under it from one the window showed as lost already.
bool serverConnected(const MainWindowBase &window);
// What a job whose connection was open as it began (`wasConnected`) and closed under it tells:
// `lastFailure`, or that the connection was lost; empty when it did not close. Asking shows the
// window as not connected. The job tells it once; the loss itself then says nothing more.
QString lostUnder(MainWindowBase &window, bool wasConnected, const QString &lastFailure);
// A read of a list the window shows (the table names, the views: `listName`, "the table list")
// and its showing, then `then`: on a local file in place, before this returns, as a file answers
// at once; on a server the read runs through start() and the showing and `then` follow when the
// reply is in, the window still open and the read ended without a fault (a fault is told). A
// read whose server connection closed under it failed, though it threw nothing: what it found is
// not what the server holds. It is told here, once ("Unable to get the table list from the
// server: ..."), the window shows itself as not connected, and neither the showing nor `then`
// runs. Without a database nothing runs.
void readThenShow(MainWindowBase &window, const QString &listName, MainWindowPage::Read read,
                  std::function<void()> then = {});

} // namespace WindowReads
