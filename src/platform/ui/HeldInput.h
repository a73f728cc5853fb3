#pragma once
// The user input aimed at one window, held while a command of that window waits for work off
// the user-interface thread, and given back in the order it came once the command has ended.
// Keys typed and clicks made meanwhile then reach the window as if the command had ended at once
// (a key goes to the widget that has the focus by then, a click to the widget it was made on),
// so nothing typed during the wait is lost, and none of it runs against a half-ended command.
// The quit keys pass at once; the window's wait window, a window of its own, keeps its input.
//
//   free --hold--> held --(hold, release) ...--last release--> giving back, one event a turn of
//   the event loop --queue empty--> free; a hold while giving back holds the rest again.
class QWidget;

namespace platform {

namespace HeldInput {

// Holds `window`'s input until as many release calls as holds have come. User-interface thread.
void hold(QWidget &window);
void release(QWidget &window);

} // namespace HeldInput

} // namespace platform
