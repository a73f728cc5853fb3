#pragma once
// How the window writes the Content grid's edited row on its way to a close without waiting
// for the server in place: through the row write of the Content page's record writes
// (tasks/RecordWrites), whose server steps run on the window's task, so that each window's
// reply is handled when it arrives, whatever another window waits for. The record writes stand
// above the window, so the application installs this before the first window is made. Without
// one installed (a window made on its own) the close writes the row in place, as on a file.
//
//   start --installed--> the row's steps on the task --> `then` on the UI thread
//         --else-------> nothing starts (false)
#include <cstdint>
#include <functional>

class MainWindowBase;

namespace ContentRowWrite {

// `then` gets whether nothing of the row is pending any more (written), false when its write
// failed or was refused (after its own messages): the row then stays pending as typed, for the
// close's question whether to retry or discard it.
using Then = std::function<void(bool written)>;
using Write = std::function<void(MainWindowBase &, int64_t row, Then)>;

// Sets the write from now on (the application does that once); an empty one takes it off.
void install(Write write);
// Starts the write of `row`; false, with nothing started, when none is installed. `then` may
// run before this returns (the write ended without a reply to wait for).
bool start(MainWindowBase &window, int64_t row, Then then);

} // namespace ContentRowWrite
