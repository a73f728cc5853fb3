#pragma once
// How the main window's own server reads (its connect, its opening of a server database) run
// off the interface thread: through the task that every other server read of a command runs on
// (tasks/FacadeRead), which stands above the window and is installed before the first window is
// made. Without one installed (a window made on its own) the reads run in place.
//
//   start --`reads` where installed--> `apply` on the UI thread (the window still open)
#include <QtCore/QString>

#include <functional>

class MainWindowBase;
class SuperDatabaseClass;

namespace WindowReads {

using Reads = std::function<void(SuperDatabaseClass &)>;
using Apply = std::function<void(MainWindowBase &, const QString &fault)>;
using Start = std::function<void(MainWindowBase &, Reads, Apply)>;

// Sets how reads start from now on (the application does that once).
void install(Start start);
// Runs `reads` with the window's facade, then `apply` with what a read that threw left to say.
void start(MainWindowBase &window, Reads reads, Apply apply);

} // namespace WindowReads
